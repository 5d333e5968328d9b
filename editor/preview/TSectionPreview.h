#pragma once

#include "graphics/TBitmap.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class TsSkinManager;

// The current section painted with the skin being edited, as controls would
// wear it: three sizes in the normal, hot, pressed and disabled look, each
// with a caption in the section's font colours, and the frames of its glyphs.
// The skin is loaded into a manager of the panel's own, never the editor's.
class TSectionPreview : public QWidget
{
public:
    static constexpr int SizeCount = 3;
    static constexpr int LookCount = 4; // normal, hot, pressed, disabled
    static constexpr std::array<QSize, SizeCount> ItemSizes{QSize(48, 22), QSize(96, 30), QSize(160, 48)};

    explicit TSectionPreview(QWidget* parent = nullptr);
    ~TSectionPreview() override;

    // Loads the skin folder again and paints the section. changed: the
    // skin's file changed since the last call, so an unchanged picture is
    // worth a word.
    void ShowSection(const std::string& skinFolder, const QString& section, bool changed);
    void Clear();

    // The state a look is painted in (disabled controls wear the normal one).
    static int StateOfLook(int look);
    // An item as painted, before its caption: size, look.
    const TBitmap& Item(int size, int look) const;
    const std::vector<TBitmap>& Glyphs() const { return glyphs_; }
    // Why nothing can be shown (the skin does not load, no such section).
    const QString& Error() const { return error_; }
    QString Hint() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Load(const std::string& skinFolder, const QString& section);
    void PaintItems(int sectionIndex);
    void PaintGlyphs(int sectionIndex);
    QString NoChangeReason(int sectionIndex) const;

    std::unique_ptr<TsSkinManager> manager_;
    std::vector<TBitmap> items_;    // size by size, look by look
    std::vector<TBitmap> captions_; // the same with the caption written
    std::vector<TBitmap> glyphs_;
    QString section_;
    QString error_;
    QLabel* hint_;
};
