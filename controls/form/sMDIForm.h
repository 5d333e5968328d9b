#pragma once

#include <QFrame>
#include <QMdiArea>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QRect>

class QMdiSubWindow;
class TBitmap;
class TsSkinProvider;

// The MDI side of a skinned form. While the skin is on, the form's MDI area
// shows the window image (where the form paints "MDIAREA"), every sub-window
// wears the skin through a provider of its own, and while the active child is
// maximized the menu bar keeps room at both ends for the child's icon and
// buttons, which the form draws in its menu bar band.
class TsMDIForm : public QObject
{
    Q_OBJECT

public:
    TsMDIForm(TsSkinProvider* provider, QMdiArea* area);
    ~TsMDIForm() override;

    // The first MDI area of a top-level form, or nullptr.
    static QMdiArea* AreaOf(const QWidget* form);

    QMdiArea* Area() const { return area_; }
    // The active child when it is maximized, else nullptr.
    QMdiSubWindow* MaximizedChild() const;
    // The area's viewport in window coordinates.
    QRect ClientRect() const;
    // Paints the skin's "MDIAREA" section where the viewport lies in the window image.
    void PaintArea(TBitmap& image, int formState) const;
    // Follows the form's skin: children adopted, area frame, menu bar room.
    void Refresh(bool skinned);
    // The active child or its state changed.
    void ChildChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Adopt(QMdiSubWindow* child);
    void UpdateMenuBarCorners();
    void RemoveMenuBarCorners();

    TsSkinProvider* provider_;
    QPointer<QMdiArea> area_;
    const QObject* areaObject_; // compared only
    QPointer<QWidget> viewport_;
    QPointer<QMenuBar> bar_;
    QPointer<QWidget> iconCorner_;
    QPointer<QWidget> buttonsCorner_;
    QFrame::Shape savedShape_ = QFrame::NoFrame;
    bool shapeSaved_ = false;
    bool changePending_ = false;
};
