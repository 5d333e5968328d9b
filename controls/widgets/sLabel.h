#pragma once

#include "graphics/TColor.h"

#include <QLabel>

#include <string>

class TsSkinManager;

// The text colour a label takes from the skin: that of the nearest parent
// section at most 50 % transparent when it gives its own font, else the
// skin's general font colour; clFuchsia when the skin offers none.
TColor LabelSkinColor(const QWidget* label, const TsSkinManager& skin);

// A label that follows the default skin manager: it wears the text colour
// of the section beneath it (UseSkinColor), or paints its own SkinSection as
// its background and takes that section's text colour. A disabled label's
// text is 0.4 of that colour over its parent's colour.
class TsLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TsLabel(QWidget* parent = nullptr);
    TsLabel(const QString& text, QWidget* parent = nullptr);

    bool UseSkinColor() const { return useSkinColor_; }
    void SetUseSkinColor(bool value);
    const std::string& SkinSection() const { return skinSection_; }
    void SetSkinSection(const std::string& value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    // The text colour the skin gives the label now (clFuchsia: none).
    TColor SkinTextColor() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplySkinColors();
    int OwnSectionIndex() const;

    bool useSkinColor_ = true;
    bool transparent_ = true;
    std::string skinSection_;
    QPalette standardPalette_;
    bool applying_ = false;
};

// The caption label of a bound label.
class TsEditLabel : public TsLabel
{
    Q_OBJECT

public:
    using TsLabel::TsLabel;
};
