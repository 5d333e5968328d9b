#pragma once

#include "controls/widgets/sSkinnedControl.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <vector>

// A container's look in its cache: the whole section item when it keeps a
// full cache, else only the frame band with the client area taken from the
// parent's background (100 % transparent) or filled with its colour.
// Returns the client rectangle.
TRect PaintContainer(TBitmap& cache, TsCommonData& skin, bool fullCache, int state);

// The skinned panel: a container with an optional centred caption.
class TsPanel : public TsSkinnedControl<QFrame>
{
    Q_OBJECT

public:
    explicit TsPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& value);
    // Whether the next paint keeps a full cache of the panel.
    virtual bool KeepsFullCache() const;

    // Called with the cache after the panel painted itself into it.
    std::function<void(TBitmap&)> OnPaint;

protected:
    TsPanel(QWidget* parent, int kind);
    void PaintCache(TBitmap& cache) override;
    void AfterPaint() override;
    void paintEvent(QPaintEvent* event) override;
    // What the panel paints over its background (caption, cells).
    virtual void PaintContent(TBitmap& cache, const TRect& client);

private:
    QString caption_;
};

// A bar with a bold caption that drags DraggedControl as a title bar does.
class TsDragBar : public TsPanel
{
    Q_OBJECT

public:
    explicit TsDragBar(QWidget* parent = nullptr);

    QPointer<QWidget> DraggedControl;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint dragStart_;
    bool dragging_ = false;
};

// A grid of colour cells; a click selects the cell under the pointer.
class TsColorsPanel : public TsPanel
{
    Q_OBJECT

public:
    explicit TsColorsPanel(QWidget* parent = nullptr);

    bool KeepsFullCache() const override { return true; }
    // The cell at a point of the panel, or -1.
    int ItemAt(QPoint point) const;
    TRect ItemRect(int index) const;
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int value);

    std::vector<TColor> Colors;
    int ColCount = 5;
    int RowCount = 2;
    int ItemWidth = 21;
    int ItemHeight = 21;
    int ItemMargin = 6;
    std::function<void()> OnChange;

protected:
    void PaintContent(TBitmap& cache, const TRect& client) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int itemIndex_ = -1;
};
