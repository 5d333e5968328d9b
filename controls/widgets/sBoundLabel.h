#pragma once

#include <QFont>
#include <QLabel>
#include <QPointer>
#include <QString>

class QWidget;

enum TsCaptionLayout { sclLeft, sclTopLeft, sclTopCenter, sclTopRight };

// A caption label kept beside (left of) or above the control it names. The
// label exists while Active; it lives in the control's parent, named after
// the control, and moves with the settings.
class TsBoundLabel
{
public:
    explicit TsBoundLabel(QWidget* owner);
    ~TsBoundLabel();
    TsBoundLabel(const TsBoundLabel&) = delete;
    TsBoundLabel& operator=(const TsBoundLabel&) = delete;

    bool Active() const { return label_ != nullptr; }
    void SetActive(bool value);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& value);
    int Indent() const { return indent_; }
    void SetIndent(int value);
    TsCaptionLayout Layout() const { return layout_; }
    void SetLayout(TsCaptionLayout value);
    int MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int value);
    QFont Font() const;
    void SetFont(const QFont& value);
    bool UseSkinColor() const;
    void SetUseSkinColor(bool value);

    QLabel* Label() const { return label_; }
    // Puts the label at its place beside the control (after the control moved or resized).
    void Place();

private:
    QPointer<QWidget> owner_;
    QPointer<QLabel> label_;
    QString caption_;
    int indent_ = 0;
    TsCaptionLayout layout_ = sclLeft;
    int maxWidth_ = 0;
    QFont font_;
    bool useSkinColor_ = true;
};
