/*
 * Runs the inspector window. Pick installs an application event filter that sees events sent to
 * the program's native windows, outlines the widget under the pointer, and on a click consumes the
 * press and its release and selects that widget. Selecting inspects the widget against the current
 * skin, fills the summary and key list, and rebuilds the tree of its window, where title bar parts
 * appear as items carrying a point on the window. Tree items hold QPointer, so a widget deleted
 * meanwhile is ignored when its item is clicked. picking_, swallowRelease_ and filtering_ decide
 * when the filter is needed, and UpdateFilter alone installs or removes it.
 */
#include "plugin/TSkinProbe.h"

#include "controls/WidgetSkin.h"
#include "controls/core/sCommonData.h"
#include "controls/form/sSkinProvider.h"
#include "dialogs/EditorLink.h"
#include "plugin/TPickOutline.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Where a tree item leads: a widget, and for a title bar part a point on it.
constexpr int widgetRole = Qt::UserRole;
// pointRole is set only on title bar part items, so whether it holds a value tells a part item
// from a widget item.
constexpr int pointRole = Qt::UserRole + 1;

// The class name, then the object name in quotes when there is one, e.g. QPushButton "ok".
QString ItemText(const QWidget& widget)
{
    const QString name = widget.objectName();
    return QString::fromLatin1(widget.metaObject()->className())
           + (name.isEmpty() ? QString() : QStringLiteral(" \"") + name + u'"');
}

// Maps a QWindow the filter saw back to the top-level widget that owns it; null for a window with
// no such widget.
QWidget* TopLevelOf(QObject* window)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    return nullptr;
}

// Digits in the C locale, so the figure reads the same whatever locale the program runs in.
QString Grouped(std::size_t bytes)
{
    return QLocale::c().toString(qulonglong(bytes));
}

// Only the corner is mapped to the screen; the size of local is kept.
QRect GlobalArea(const QWidget& widget, const QRect& local)
{
    return QRect(widget.mapToGlobal(local.topLeft()), local.size());
}

// Where widget lies on the screen, or the title bar part of its skinned
// window at windowPoint.
QRect PickedArea(QWidget& widget, std::optional<QPoint> windowPoint)
{
    // Only a window with a skin provider has title bar parts; any other widget, or a point on no
    // part, gets the whole widget's area.
    if (windowPoint && widget.isWindow())
        if (const TsSkinProvider* provider = TsSkinProvider::Of(&widget)) {
            const std::vector<TTitlePart> parts = TitlePartsOf(*provider);
            if (const TTitlePart* part = TitlePartAt(parts, *windowPoint))
                return GlobalArea(widget, part->Rect);
        }
    return GlobalArea(widget, widget.rect());
}

} // namespace

// outline_ is a top-level window of its own, not a child, so the unique_ptr is what deletes it
// with the inspector.
TSkinProbe::TSkinProbe(const TsSkinManager& manager) : manager_(manager), outline_(std::make_unique<TPickOutline>())
{
    setObjectName(QStringLiteral("VespiraInspector"));
    setWindowTitle(QStringLiteral("Vespira inspector"));
    // Closing deletes the inspector; the launcher holds it by QPointer and so sees it gone.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    pick_ = new QPushButton(QStringLiteral("&Pick a widget"));
    pick_->setObjectName(QStringLiteral("InspectorPick"));
    edit_ = new QPushButton(QStringLiteral("&Edit this section"));
    edit_->setObjectName(QStringLiteral("InspectorEdit"));
    edit_->setEnabled(false);
    buttons->addWidget(pick_);
    buttons->addWidget(edit_);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* split = new QSplitter;
    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("InspectorTree"));
    tree_->setHeaderLabel(QStringLiteral("Window"));
    split->addWidget(tree_);
    auto* details = new QWidget;
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    summary_ = new QLabel(QStringLiteral("Press Pick, then click a widget of the program."));
    summary_->setObjectName(QStringLiteral("InspectorSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    keys_ = new QTreeWidget;
    keys_->setObjectName(QStringLiteral("InspectorKeys"));
    keys_->setHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value"), QStringLiteral("From")});
    keys_->setRootIsDecorated(false);
    keys_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    detailsLayout->addWidget(summary_);
    detailsLayout->addWidget(keys_, 1);
    split->addWidget(details);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("InspectorStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    cacheBytes_ = new QLabel;
    cacheBytes_->setObjectName(QStringLiteral("InspectorCacheBytes"));
    cacheBytes_->setWordWrap(true);
    layout->addWidget(cacheBytes_);
    ShowCacheBytes();
    // The program paints on while the inspector is open: the figure follows.
    auto* cacheTimer = new QTimer(this);
    // One refresh a second; the timer is a child of the inspector and is deleted with it.
    cacheTimer->setInterval(1000);
    connect(cacheTimer, &QTimer::timeout, this, [this] { ShowCacheBytes(); });
    cacheTimer->start();
    resize(640, 420);

    connect(pick_, &QPushButton::clicked, this, [this] { StartPicking(); });
    connect(edit_, &QPushButton::clicked, this, [this] { EditSection(); });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeItemChosen(item); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { TreeItemChosen(item); });
}

// The filter is still installed when the inspector is deleted during a pick or before the
// swallowed release arrives.
TSkinProbe::~TSkinProbe()
{
    if (filtering_)
        qApp->removeEventFilter(this);
}

void TSkinProbe::StartPicking()
{
    picking_ = true;
    Say(QStringLiteral("Picking: point at a widget of the program and click it (Esc stops)."));
    UpdateFilter();
}

// swallowRelease keeps the filter on after picking ends, so the release of the click that picked
// is eaten too.
void TSkinProbe::StopPicking(bool swallowRelease)
{
    picking_ = false;
    swallowRelease_ = swallowRelease;
    UpdateFilter();
}

// The application's events are watched only while picking (and for the
// release of the click that picked): otherwise the inspector costs nothing.
void TSkinProbe::UpdateFilter()
{
    // A click that picks sets picking_ false and swallowRelease_ true, so wanted stays true and
    // the filter stays; that release then clears swallowRelease_ and the filter comes off.
    const bool wanted = picking_ || swallowRelease_;
    if (wanted == filtering_)
        return;
    filtering_ = wanted;
    if (wanted)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

// A null widget has no window and never counts as the inspector's own.
bool TSkinProbe::IsOwn(const QWidget* widget) const
{
    const QWidget* window = widget ? widget->window() : nullptr;
    return window == this || window == outline_.get();
}

std::optional<TSkinProbe::TTarget> TSkinProbe::TargetAt(QObject* window, QPoint global) const
{
    QWidget* top = TopLevelOf(window);
    // Nothing is picked in the inspector, in the outline, or in a window with no top-level widget.
    if (!top || IsOwn(top))
        return std::nullopt;
    const QPoint local = top->mapFromGlobal(global);
    // childAt gives the deepest child at the point; local then goes unused, since ShowSelection
    // keeps a point only for windows.
    if (QWidget* child = top->childAt(local))
        return TTarget{child, local, PickedArea(*child, std::nullopt)};
    // With no child there, the point lies on the window itself, frame and title bar included, so
    // it may pick a title bar part.
    return TTarget{top, local, PickedArea(*top, local)};
}

bool TSkinProbe::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer is followed where windows get it, before any widget does.
    if (!watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        // A move only redraws the outline; the event still reaches the program.
        if (picking_)
            if (const auto target = TargetAt(watched, static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
                outline_->Outline(target->Area);
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        if (!picking_)
            return false;
        // A double click counts like a press, so neither click of it reaches the program.
        const auto target = TargetAt(watched, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        if (!target)
            return false; // a click on the inspector itself works as usual
        // Picking ends before Select, so no later move replaces the outline Select draws.
        StopPicking(true);
        Select(target->Widget, target->WindowPoint);
        // Returning true consumes the press, and the program's widget never sees it.
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!swallowRelease_)
            return false;
        // Only the first release after a pick is eaten; then the filter comes off.
        swallowRelease_ = false;
        UpdateFilter();
        return true;
    case QEvent::KeyPress:
        if (!picking_ || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        // Escape hides the outline, clears the status and is kept from the program.
        StopPicking(false);
        outline_->Outline({});
        Say({});
        return true;
    default:
        return false;
    }
}

void TSkinProbe::Select(QWidget* widget, std::optional<QPoint> windowPoint)
{
    // The inspector's own widgets and the outline are never selected.
    if (!widget || IsOwn(widget))
        return;
    ShowSelection(widget, windowPoint);
    // Built afresh: the window's children and title bar may have changed since.
    FillTree(widget->window());
    // Marked after filling, since FillTree clears the tree and its current item.
    MarkInTree(widget);
}

void TSkinProbe::ShowSelection(QWidget* widget, std::optional<QPoint> windowPoint)
{
    selected_ = widget;
    // The skin is read again on each selection, so a skin changed meanwhile shows as it is now.
    skin_ = ProbedSkinOf(manager_);
    // A point is passed only for a window; a child widget is inspected whole.
    shown_ = Inspect(*widget, manager_, skin_, widget->isWindow() ? windowPoint : std::nullopt);
    // The part's area is outlined only when Inspect named a part; otherwise the whole widget is,
    // even when a point was given.
    outline_->Outline(PickedArea(*widget, shown_.Part.isEmpty() ? std::nullopt : windowPoint));
    ShowDetails();
}

void TSkinProbe::MarkInTree(const QWidget* widget)
{
    for (QTreeWidgetItemIterator item(tree_); *item; ++item)
        if ((*item)->data(0, widgetRole).value<QPointer<QWidget>>() == widget && !(*item)->data(0, pointRole).isValid()) {
            tree_->setCurrentItem(*item);
            tree_->scrollToItem(*item);
            return;
        }
}

void TSkinProbe::ShowDetails()
{
    summary_->setText(SummaryLines(shown_).join(u'\n'));
    keys_->clear();
    // One row per key, with image keys shown as "image" and the key.
    for (const TSectionKey& key : shown_.Keys) {
        const QString name = key.Image ? QStringLiteral("image ") + QString::fromStdString(key.Key)
                                       : QString::fromStdString(key.Key);
        keys_->addTopLevelItem(new QTreeWidgetItem(
            {name, QString::fromStdString(key.Value), QString::fromStdString(KeySourceText(key))}));
    }
    // Edit is offered only when the widget is dressed and names a section the editor can open.
    edit_->setEnabled(shown_.Skin.Dresser != TDresser::None && !shown_.Skin.Section.empty());
    Say(QStringLiteral("Wearing ") + skin_.Description + u'.');
    // The cache figure is taken again at once rather than at the next tick.
    ShowCacheBytes();
}

void TSkinProbe::ShowCacheBytes()
{
    const TCacheBytes bytes = CacheBytesInUse();
    cacheBytes_->setText(QStringLiteral("Cache bytes: %1 (shared by widgets that look alike: %2; widgets' own: %3)")
                             .arg(Grouped(bytes.Total()), Grouped(bytes.Shared), Grouped(bytes.Own)));
}

QString TSkinProbe::CacheBytesText() const { return cacheBytes_->text(); }

void TSkinProbe::FillTree(QWidget* window)
{
    tree_->clear();
    // The root item stands for the window with no point, which MarkInTree relies on; title bar
    // parts come before the child widgets.
    auto* root = new QTreeWidgetItem({ItemText(*window)});
    root->setData(0, widgetRole, QVariant::fromValue(QPointer<QWidget>(window)));
    tree_->addTopLevelItem(root);
    AddTitleParts(root, window);
    AddTreeItems(root, window);
    root->setExpanded(true);
}

void TSkinProbe::AddTitleParts(QTreeWidgetItem* windowItem, QWidget* window)
{
    const TsSkinProvider* provider = TsSkinProvider::Of(window);
    if (!provider)
        return;
    for (const TTitlePart& part : TitlePartsOf(*provider)) {
        if (part.Rect == window->rect())
            continue; // the window's own item stands for its frame and client area
        auto* item = new QTreeWidgetItem(windowItem, {QStringLiteral("title bar: ") + QString::fromStdString(part.Name)});
        item->setData(0, widgetRole, QVariant::fromValue(QPointer<QWidget>(window)));
        // A part is stored as its centre in window coordinates, which lies on it; a part at (0,0)
        // of 200x30 is stored as (99,14), since its right and bottom are 199 and 29.
        item->setData(0, pointRole, part.Rect.center());
    }
}

void TSkinProbe::AddTreeItems(QTreeWidgetItem* parent, QWidget* widget)
{
    for (QObject* child : widget->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // Child windows such as dialogs are left out; a tree of their own is shown when one of
        // them is picked.
        if (!control || control->isWindow())
            continue;
        auto* item = new QTreeWidgetItem(parent, {ItemText(*control)});
        item->setData(0, widgetRole, QVariant::fromValue(QPointer<QWidget>(control)));
        AddTreeItems(item, control);
    }
}

void TSkinProbe::TreeItemChosen(QTreeWidgetItem* item)
{
    // A widget deleted since the tree was filled reads as null, and the click does nothing.
    const auto widget = item->data(0, widgetRole).value<QPointer<QWidget>>();
    if (!widget)
        return;
    const QVariant point = item->data(0, pointRole);
    // The tree is left as it is here, so the clicked item stays current.
    ShowSelection(widget, point.isValid() ? std::optional<QPoint>(point.toPoint()) : std::nullopt);
}

void TSkinProbe::EditSection()
{
    const QString section = QString::fromStdString(shown_.Skin.Section);
    // Any failure of the request is reported as the editor not running.
    if (!AskEditorToShow({skin_.Folder, section, KeyToEdit(shown_)})) {
        Say(QStringLiteral("The editor is not running. Start it with the command VespiraStudio, "
                           "then press Edit this section again."));
        return;
    }
    // A packed or built-in skin has no folder, so the editor is asked for the section in whatever
    // skin it has open.
    Say(skin_.Folder.isEmpty()
            ? QStringLiteral("Asked the editor to show %1 in the skin it has open: this program wears %2, "
                             "which the editor opens only as a skin folder.")
                  .arg(section, skin_.Description)
            : QStringLiteral("Asked the editor to show %1 of %2.").arg(section, skin_.Folder));
}

QString TSkinProbe::StatusText() const { return status_->text(); }

void TSkinProbe::Say(const QString& text) { status_->setText(text); }
