/*
 * Builds a replacement title bar for a dock: a caption that stretches, followed by float and close
 * buttons in a tight row. The caption follows later title changes through the dock's own signal.
 * The float button toggles the dock's floating state and the close button closes the dock. The bar
 * is installed last, once it is fully wired.
 */
#include "editor/widgets/DockTitle.h"
#include "controls/widgets/sSpeedButton.h"
#include "editor/widgets/EditorIcons.h"
#include "editor/widgets/NamedWidget.h"
#include "editor/widgets/ResetButton.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>

namespace {

TsSpeedButton* TitleButton(TEditorIcon icon, const QString& action, const QDockWidget& dock, const char* name)
{
    // Each button gets an object name to be found by, a 12-pixel icon in a fixed 20 by 18 face,
    // and an accessible name that joins the action and the dock title, e.g. "Close" and
    // "Properties" give "Close Properties".
    auto* button = Named(new TsSpeedButton, name);
    SetButtonIcon(*button, EditorIcon(icon), 12);
    button->setFixedSize(20, 18);
    button->setToolTip(action);
    button->setAccessibleName(action + QLatin1Char(' ') + dock.windowTitle());
    return button;
}

} // namespace

void GiveDockTitle(QDockWidget& dock)
{
    auto* bar = new QWidget;
    // The caption takes no mouse events: they reach the dock, which moves and floats by them.
    auto* caption = new QLabel(dock.windowTitle());
    auto* floating = TitleButton(TEditorIcon::Float, QStringLiteral("Float"), dock, "DockFloatButton");
    auto* close = TitleButton(TEditorIcon::Close, QStringLiteral("Close"), dock, "DockCloseButton");
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(caption, 1);
    layout->addWidget(floating);
    layout->addWidget(close);
    QObject::connect(&dock, &QDockWidget::windowTitleChanged, caption, &QLabel::setText);
    // The dock is the connection's context, so the lambda's captured reference is used only while
    // the dock exists.
    QObject::connect(floating, &QToolButton::clicked, &dock, [&dock] { dock.setFloating(!dock.isFloating()); });
    QObject::connect(close, &QToolButton::clicked, &dock, &QDockWidget::close);
    dock.setTitleBarWidget(bar);
}
