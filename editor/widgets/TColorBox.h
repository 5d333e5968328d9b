#pragma once

#include "graphics/TColor.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QToolButton;

// A colour of a skin section: a drop-down of named colours with a custom
// colour picked through the colour dialog ("Custom...", the first entry) or
// typed and confirmed with Enter, and the reset button beside it. Colours
// without a name read "#RRGGBB". Fuchsia ($FF00FF) marks an absent key;
// "None" stands for the same value.
class TColorBox : public QWidget
{
public:
    enum Entries
    {
        StandardColors = 0,
        WithNone = 1,        // a "None" entry
        WithSystemColors = 2 // the extended colours and the system colours too
    };

    static constexpr TColor AbsentColor = clFuchsia;

    TColorBox(const QString& key, int entries, QWidget* parent = nullptr);

    // A typed colour: "#RRGGBB", or the value as stored in skins, "$BBGGRR",
    // "0xBBGGRR" or decimal; system colours only where the entries offer them.
    static std::optional<TColor> ParseTyped(const QString& text, int entries);

    // The key of the section this box edits.
    const QString& Key() const { return key_; }
    TColor Color() const;
    // Shows the colour (a custom entry when it has no name) and runs the
    // change handling, as a choice of the user does.
    void SetColor(TColor color);

    QComboBox* Box;
    QToolButton* CheckReset;
    // Runs after every change of the colour.
    std::function<void()> OnChange;
    std::function<void()> OnReset;

private:
    void AddEntry(const QString& name, TColor color);
    void EntryActivated(int index);
    void ShowColor(TColor color);
    void TakeTypedText();

    static constexpr int customEntryIndex = 0;

    QString key_;
    int entries_ = StandardColors;
    int lastIndex_ = 0;
    int unnamedIndex_ = -1;
};
