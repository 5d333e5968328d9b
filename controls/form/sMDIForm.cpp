#include "controls/form/sMDIForm.h"

#include "controls/form/sSkinProvider.h"
#include "engine/sSkinManager.h"
#include "render/sSectionPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPainter>

#include <functional>

namespace {

// A widget standing for a part of the skinned window: it shows the window
// image at its place and hands its mouse to the form's provider, or to its
// own press handler when it has one.
class TsWindowPart : public QWidget
{
public:
    TsWindowPart(QWidget* parent, TsSkinProvider* provider, QSize size, std::function<void()> onPress = {})
        : QWidget(parent), provider_(provider), onPress_(std::move(onPress))
    {
        setFixedSize(size);
        setMouseTracking(true);
    }

    QSize sizeHint() const override { return minimumSize(); } // the menu bar places its corners by it

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!provider_)
            return;
        const QPoint at = mapTo(window(), QPoint(0, 0));
        QPainter(this).drawImage(QPoint(0, 0), provider_->ScreenImage(), QRect(at, size()));
    }

    bool event(QEvent* e) override
    {
        if (!provider_)
            return QWidget::event(e);
        if (onPress_ && e->type() == QEvent::MouseButtonPress) {
            onPress_();
            return true;
        }
        if (e->type() == QEvent::Leave) {
            QEvent leave(QEvent::HoverLeave);
            provider_->HandleMouseOf(this, &leave);
        }
        if (!onPress_ && provider_->HandleMouseOf(this, e))
            return true;
        return QWidget::event(e);
    }

private:
    QPointer<TsSkinProvider> provider_;
    std::function<void()> onPress_;
};

} // namespace

TsMDIForm::TsMDIForm(TsSkinProvider* provider, QMdiArea* area)
    : provider_(provider), area_(area), areaObject_(area), viewport_(area->viewport())
{
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    connect(area, &QMdiArea::subWindowActivated, this, &TsMDIForm::ChildChanged);
}

TsMDIForm::~TsMDIForm()
{
    // While the application goes, its windows go too: nothing is given back.
    if (QCoreApplication::closingDown())
        return;
    RemoveMenuBarCorners();
    if (area_) {
        area_->removeEventFilter(this);
        if (viewport_)
            viewport_->removeEventFilter(this);
        if (shapeSaved_)
            area_->setFrameShape(savedShape_);
    }
}

QMdiArea* TsMDIForm::AreaOf(const QWidget* form)
{
    if (!form || !form->isWindow())
        return nullptr;
    for (QMdiArea* area : form->findChildren<QMdiArea*>())
        if (area->window() == form)
            return area;
    return nullptr;
}

QMdiSubWindow* TsMDIForm::MaximizedChild() const
{
    QMdiSubWindow* child = area_ ? area_->activeSubWindow() : nullptr;
    return child && child->isMaximized() && child->isVisible() ? child : nullptr;
}

QRect TsMDIForm::ClientRect() const
{
    if (!area_ || !area_->isVisible())
        return QRect();
    const QWidget* viewport = area_->viewport();
    return QRect(viewport->mapTo(area_->window(), QPoint(0, 0)), viewport->size());
}

void TsMDIForm::PaintArea(TBitmap& image, int formState) const
{
    TsSkinManager* skin = provider_->SkinData.ActiveManager();
    const int index = skin ? skin->SectionIndexOf("MDIAREA") : -1;
    const QRect client = index >= 0 ? ClientRect() : QRect();
    if (client.isEmpty())
        return;
    const TRect rect{client.left(), client.top(), client.right() + 1, client.bottom() + 1};
    PaintSectionItem(index, "MDIAREA", MakeBackgroundRef(&image, 0, 0), -1, -1, skin, image, TPoint{rect.Left, rect.Top},
                     rect, formState, true);
}

void TsMDIForm::Refresh(bool skinned)
{
    if (!area_)
        return;
    if (!skinned) {
        RemoveMenuBarCorners();
        if (shapeSaved_)
            area_->setFrameShape(savedShape_);
        shapeSaved_ = false;
        area_->viewport()->update();
        return;
    }
    if (!shapeSaved_) {
        savedShape_ = area_->frameShape();
        shapeSaved_ = true;
    }
    area_->setFrameShape(QFrame::NoFrame); // the image is the area's edge
    for (QMdiSubWindow* child : area_->subWindowList())
        Adopt(child);
    UpdateMenuBarCorners();
    area_->viewport()->update();
}

void TsMDIForm::ChildChanged()
{
    // Once the sub-window has finished its own change: the menu bar's new
    // layout resizes the area under a sub-window still changing its state.
    if (changePending_)
        return;
    changePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            changePending_ = false;
            UpdateMenuBarCorners();
            provider_->RepaintNonClient();
        },
        Qt::QueuedConnection);
}

void TsMDIForm::Adopt(QMdiSubWindow* child)
{
    if (!TsSkinProvider::Of(child))
        new TsSkinProvider(child);
}

void TsMDIForm::UpdateMenuBarCorners()
{
    QMenuBar* bar = provider_->SkinsFrame() && MaximizedChild() ? FormMenuBar(area_->window()) : nullptr;
    if (!bar) {
        RemoveMenuBarCorners();
        return;
    }
    if (bar_ == bar && iconCorner_ && buttonsCorner_)
        return;
    RemoveMenuBarCorners();
    bar_ = bar;
    const int side = provider_->MenuHeight();
    iconCorner_ = new TsWindowPart(bar, provider_, QSize(side, side), [this] {
        QMdiSubWindow* child = MaximizedChild();
        if (TsSkinProvider* childProvider = TsSkinProvider::Of(child))
            childProvider->ShowSystemMenu(iconCorner_->mapToGlobal(QPoint(0, iconCorner_->height())));
    });
    buttonsCorner_ = new TsWindowPart(bar, provider_, QSize(provider_->MdiButtonsWidth(), side));
    iconCorner_->show();
    buttonsCorner_->show();
    bar->setCornerWidget(iconCorner_, Qt::TopLeftCorner);
    bar->setCornerWidget(buttonsCorner_, Qt::TopRightCorner);
}

void TsMDIForm::RemoveMenuBarCorners()
{
    if (bar_) {
        for (const Qt::Corner corner : {Qt::TopLeftCorner, Qt::TopRightCorner})
            if (bar_->cornerWidget(corner) == iconCorner_ || bar_->cornerWidget(corner) == buttonsCorner_)
                bar_->setCornerWidget(nullptr, corner);
    }
    // A click on a corner can end the maximized state: the corner goes once its event is over.
    for (QWidget* corner : {iconCorner_.data(), buttonsCorner_.data()})
        if (corner) {
            corner->hide();
            corner->deleteLater();
        }
    iconCorner_ = nullptr;
    buttonsCorner_ = nullptr;
    bar_ = nullptr;
}

bool TsMDIForm::eventFilter(QObject* watched, QEvent* event)
{
    // Events still come while the area is being destroyed: it is known by
    // plain pointers here, never through a cast of it.
    if (viewport_.isNull() || !provider_->Skinned())
        return false;
    if (watched == areaObject_) {
        // The form paints the area's background into its image at the area's place.
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            provider_->RepaintNonClient();
        return false;
    }
    if (watched != viewport_.data())
        return false;
    if (event->type() == QEvent::ChildPolished) {
        if (auto* child = qobject_cast<QMdiSubWindow*>(static_cast<QChildEvent*>(event)->child()))
            Adopt(child);
        return false;
    }
    if (event->type() != QEvent::Paint)
        return false;
    const QRect client = ClientRect();
    QPainter(viewport_).drawImage(QPoint(0, 0), provider_->ScreenImage(), client);
    return true;
}
