/*
 * Shows the current section as upper-cased "KEY = VALUE" lines in a plain text box and writes the
 * edited text back over that section. PageChanged works out whether the page is really on screen,
 * which needs both tab controls to show it, and calls TabSheetDirectShow when the page appears and
 * TabSheetDirectHide when it is left. The Save and Cancel buttons double as the "text changed"
 * flag: typing enables them, and a write-back happens only while they are enabled. shownSection_
 * holds the section the text was loaded from, and every write goes there.
 */
#include "editor/pages/TDirectEditPage.h"

#include "editor/pages/PagesHost.h"
#include "editor/document/TSkinDocument.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Blanks and "=" both separate, so "KEY=VALUE", "KEY = VALUE" and "KEY  VALUE" split the same way.
bool IsSeparator(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('='); }

// The first position from `from` on whose character is (or is not) a separator; the size when none is.
qsizetype FindSeparator(const QString& line, qsizetype from, bool separator)
{
    // Stops at line.size() when no position matches, so the positions handed to mid() never pass
    // the end of the line.
    while (from < line.size() && IsSeparator(line[from]) != separator)
        ++from;
    return from;
}

// Only ASCII letters change, as everywhere skin text is upper-cased.
QString UpperCaseAscii(QString text)
{
    for (QChar& c : text) {
        // Only a–z move down by the ASCII distance; letters outside ASCII, such as "é", stay as
        // they are.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return text;
}

} // namespace

std::pair<QString, QString> SplitDirectLine(const QString& line)
{
    // Worked example for "  Key = a b  ": keyStart 2, keyEnd 5, valueStart 8, and trimming moves
    // valueEnd from 13 back to 11, giving "Key" and "a b". Blanks and "=" inside the value are
    // kept, but any at its start are skipped. A blank line yields an empty key.
    const qsizetype keyStart = FindSeparator(line, 0, false);
    const qsizetype keyEnd = FindSeparator(line, keyStart, true);
    const qsizetype valueStart = FindSeparator(line, keyEnd, false);
    qsizetype valueEnd = line.size();
    while (valueEnd > valueStart && line[valueEnd - 1] == QLatin1Char(' '))
        --valueEnd;
    return {line.mid(keyStart, keyEnd - keyStart), line.mid(valueStart, valueEnd - valueStart)};
}

TDirectEditPage::TDirectEditPage(TPagesHost& form) : form_(form), document_(form.Document())
{
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    MemoDirect = new QPlainTextEdit;
    MemoDirect->setObjectName(QStringLiteral("MemoDirect"));
    MemoDirect->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoDirect->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoDirect->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(MemoDirect, 1);

    QHBoxLayout* buttons = new QHBoxLayout;
    sBitBtn2 = new QPushButton(QStringLiteral("Save"));
    sBitBtn2->setObjectName(QStringLiteral("sBitBtn2"));
    sBitBtn3 = new QPushButton(QStringLiteral("Cancel"));
    sBitBtn3->setObjectName(QStringLiteral("sBitBtn3"));
    buttons->addStretch(1);
    buttons->addWidget(sBitBtn2);
    buttons->addWidget(sBitBtn3);
    layout->addLayout(buttons);
    // Nothing has been typed yet, so there is nothing to save or cancel.
    EnableButtons(false);

    connect(MemoDirect, &QPlainTextEdit::textChanged, this, [this] { MemoDirectChange(); });
    connect(sBitBtn2, &QPushButton::clicked, this, [this] { sBitBtn2Click(); });
    connect(sBitBtn3, &QPushButton::clicked, this, [this] { sBitBtn3Click(); });
}

void TDirectEditPage::TabSheetDirectShow()
{
    shownSection_ = document_.CurrentSection;
    QStringList lines;
    for (const auto& [key, value] : document_.SectionValues(shownSection_))
        lines.append(UpperCaseAscii(key + QStringLiteral(" = ") + value));
    MemoDirect->setUpdatesEnabled(false);
    {
        // Without the blocker, setPlainText would fire textChanged and enable Save, and leaving
        // the page would then rewrite text nobody edited.
        const QSignalBlocker quiet(MemoDirect);
        MemoDirect->setPlainText(lines.join(QLatin1Char('\n')));
    }
    MemoDirect->setUpdatesEnabled(true);
    EnableButtons(false);
}

void TDirectEditPage::TabSheetDirectHide()
{
    // Nothing to write without a section: the lines would make a nameless one.
    if (document_.PageLoading || document_.SkinOpening || !sBitBtn2->isEnabled() || !document_.IsOpen() ||
        shownSection_.isEmpty())
        return;
    // Into the section the text came from, even when leaving the page has
    // already made another one current.
    const TEditStep step(document_, shownSection_ + QStringLiteral(" direct editing"));
    // Erasing first means any key deleted from the text also disappears from the section.
    document_.EraseSection(shownSection_);
    for (const QString& line : MemoDirect->toPlainText().split(QLatin1Char('\n'))) {
        const auto [key, value] = SplitDirectLine(line);
        // A blank line would write a nameless key.
        if (!key.isEmpty())
            document_.Put(shownSection_, key, value);
    }
    form_.PublishSkin();
    EnableButtons(false);
}

void TDirectEditPage::MemoDirectChange() { EnableButtons(true); }

void TDirectEditPage::sBitBtn2Click()
{
    // The write runs first so that SectionClicked refreshes the pages from the saved values.
    TabSheetDirectHide();
    form_.SectionClicked();
}

// Reloads the section, dropping the typed text and disabling both buttons again.
void TDirectEditPage::sBitBtn3Click() { TabSheetDirectShow(); }

void TDirectEditPage::PageChanged()
{
    const bool visible = IsVisiblePage();
    // Only a change of visibility acts. Repeated tab signals then neither reload the text nor
    // write it twice.
    if (visible == visiblePage_)
        return;
    visiblePage_ = visible;
    if (visible)
        TabSheetDirectShow();
    else
        TabSheetDirectHide();
}

bool TDirectEditPage::IsVisiblePage() const
{
    return form_.SectionTabs()->currentWidget() == this
           && form_.MainTabs()->currentWidget() == form_.Sheet(TPageSheet::Sections);
}

void TDirectEditPage::EnableButtons(bool enabled)
{
    sBitBtn2->setEnabled(enabled);
    sBitBtn3->setEnabled(enabled);
}
