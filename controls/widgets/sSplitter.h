#pragma once

#include "controls/widgets/sSkinnedControl.h"

#include <QSplitter>
#include <QSplitterHandle>

// The handle of a skinned splitter ("SPLITTER"): hot under the mouse,
// pressed while dragged with opaque resizing; it keeps no cache between
// paints.
class TsSplitterHandle : public TsSkinnedControl<QSplitterHandle>
{
    Q_OBJECT

public:
    TsSplitterHandle(Qt::Orientation orientation, QSplitter* parent);

    int StateIndex() const override;

protected:
    void PaintCache(TBitmap& cache) override;
    void AfterPaint() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
};

// The skinned splitter: its handles, 6 pixels wide, wear the skin. It has no
// look of its own, so its panes get their background from its parent.
class TsSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit TsSplitter(QWidget* parent = nullptr);
    explicit TsSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};
