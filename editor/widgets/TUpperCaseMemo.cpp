/*
 * A plain text editor that turns typed and pasted letters to upper case, and exchanges its text as
 * a list of lines, each ending in a newline.
 */
#include "editor/widgets/TUpperCaseMemo.h"

#include <QKeyEvent>
#include <QMimeData>

TUpperCaseMemo::TUpperCaseMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList TUpperCaseMemo::Lines() const
{
    QStringList lines = toPlainText().split(QLatin1Char('\n'));
    // The text's final newline leaves an empty last piece, which is dropped: "A\nB\n" gives A and
    // B, and an empty text gives no lines.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void TUpperCaseMemo::SetLines(const QStringList& lines)
{
    QString text;
    // Each line is given its own newline, so SetLines followed by Lines returns the same list.
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    setPlainText(text);
}

void TUpperCaseMemo::keyPressEvent(QKeyEvent* event)
{
    const QString upper = event->text().toUpper();
    // Keys whose text has no lower-case letters pass through unchanged; others are replayed with
    // upper-case text, keeping the same key, modifiers and repeat count.
    if (upper == event->text()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent upperEvent(event->type(), event->key(), event->modifiers(), upper, event->isAutoRepeat(),
                         static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&upperEvent);
}

void TUpperCaseMemo::insertFromMimeData(const QMimeData* source)
{
    // Pasted or dropped text is inserted in upper case; data without text inserts nothing.
    if (source->hasText())
        insertPlainText(source->text().toUpper());
}
