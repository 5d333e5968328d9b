/*
 * Derives a Qt window's frame style, frame buttons and shown title from its window type, size
 * limits, flags and the style's modify-notification hint. ButtonHints gathers the explicit button
 * hints, and HintsGiven decides whether the flags ask for buttons themselves or the platform
 * defaults apply. ShownWindowTitle rewrites Qt's "[*]" placeholder, and FormShownTitle feeds it
 * the window's title together with whether its style marks modified windows.
 */
#include "platform/FormStyle.h"

#include <QStyle>
#include <QWidget>

namespace {

constexpr Qt::WindowFlags ButtonHints = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
    | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint;

bool HasFixedSize(const QWidget* form)
{
    return form->minimumSize() == form->maximumSize();
}

bool HintsGiven(Qt::WindowFlags flags)
{
    return (flags & Qt::CustomizeWindowHint) || (flags & ButtonHints);
}

} // namespace

TFormBorderStyle FormBorderStyleOf(const QWidget* form, bool framelessByApplication)
{
    if (!form || framelessByApplication)
        return bsNone;
    const Qt::WindowType type = form->windowType();
    const bool fixed = HasFixedSize(form);
    if (type == Qt::Tool)
        return fixed ? bsToolWindow : bsSizeToolWin;
    // A dialog that can be resized falls through to bsSizeable.
    if (type == Qt::Dialog && fixed)
        return bsDialog;
    return fixed ? bsSingle : bsSizeable;
}

TBorderIcons FormBorderIconsOf(const QWidget* form)
{
    return form ? FormBorderIconsOf(form->windowFlags()) : 0;
}

TBorderIcons FormBorderIconsOf(Qt::WindowFlags flags)
{
    if (!HintsGiven(flags)) {
        const auto type = Qt::WindowType(int(flags & Qt::WindowType_Mask));
        return type == Qt::Dialog || type == Qt::Tool ? TBorderIcons(biSystemMenu)
                                                       : TBorderIcons(biSystemMenu | biMinimize | biMaximize);
    }
    TBorderIcons icons = 0;
    // A close button alone also counts as the system menu.
    if (flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint))
        icons |= biSystemMenu;
    if (flags & Qt::WindowMinimizeButtonHint)
        icons |= biMinimize;
    if (flags & Qt::WindowMaximizeButtonHint)
        icons |= biMaximize;
    if (flags & Qt::WindowContextHelpButtonHint)
        icons |= biHelp;
    return icons;
}

bool FormHasCaption(const QWidget* form)
{
    if (!form)
        return false;
    const Qt::WindowFlags flags = form->windowFlags();
    // Without CustomizeWindowHint, Qt gives the window its default decorations, title included;
    // with it, only WindowTitleHint brings the title bar back.
    return !(flags & Qt::CustomizeWindowHint) || (flags & Qt::WindowTitleHint);
}

QString ShownWindowTitle(const QString& title, bool modified)
{
    static const QString placeholder = QStringLiteral("[*]");
    QString shown = title;
    qsizetype index = shown.indexOf(placeholder);
    // Example, when modified: "a[*][*][*]b" holds one run of three, whose last placeholder becomes
    // "*" to give "a[*][*]*b", and the final replace then leaves "a[*]*b".
    while (index != -1) {
        index += placeholder.size();
        int run = 1;
        while (shown.indexOf(placeholder, index) == index) {
            ++run;
            index += placeholder.size();
        }
        if (run % 2 == 1) {
            const qsizetype last = shown.lastIndexOf(placeholder, index - 1);
            if (modified)
                shown.replace(last, placeholder.size(), QStringLiteral("*"));
            else
                shown.remove(last, placeholder.size());
        }
        index = shown.indexOf(placeholder, index);
    }
    return shown.replace(QStringLiteral("[*][*]"), placeholder);
}

QString FormShownTitle(const QWidget* form)
{
    if (!form)
        return QString();
    const bool marked =
        form->isWindowModified() && form->style()->styleHint(QStyle::SH_TitleBar_ModifyNotification, nullptr, form);
    return ShownWindowTitle(form->windowTitle(), marked);
}
