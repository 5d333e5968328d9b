#pragma once

#include "controls/adapters/ovScrollWnd.h"
#include "controls/widgets/sBoundLabel.h"
#include "controls/widgets/sSkinnedControl.h"

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyle>

#include <type_traits>

// The frame bands an edit takes from its cache: the standard border width
// of a bordered edit (one pixel and one for the sunken look).
inline constexpr int EditBorderWidth = 2;

// An edit's cache: the section item in the state over the parent's
// background, the text area inside the frame bands in the state's colour
// (EditColorsOf; the control's own colour with CustomColor), then the
// disabled look. Qt writes the text, caret and selection over it.
void PaintEditCache(TBitmap& cache, TsCommonData& skin, const QWidget* control, int state, int bandWidth,
                    TsDisabledKind disabledKind);

// Puts the state's colours into the control's palette (text area, text and
// disabled text) unless CustomColor / CustomFont, or the application's
// colours when the control is not skinned; false when they were there.
bool TakeStateColors(QWidget* control, const TsCommonData& skin, int state);

// Gives a skinned control the shared style that leaves out the native frame
// and panel, or its own style back.
void WearSkinnedStyle(QWidget* control, bool skinned);

// The common pattern of the edit family on a Qt edit, item view or memo:
// the frame bands and the text area come from the cache, the Qt widget
// draws its text, caret, selection and items over it with its own frame
// and panel left out; colours follow the state. Scrolling widgets get the
// skin's scroll bars. Without an active skin the Qt widget paints itself.
template <class Base>
class TsEditControl : public TsSkinnedControl<Base>
{
public:
    static constexpr bool IsScrolling = std::is_base_of_v<QAbstractScrollArea, Base>;

    // section: the section the class sets itself when none is given (or nullptr).
    template <class... Args>
    TsEditControl(int kind, const char* section, Args&&... args)
        : TsSkinnedControl<Base>(kind, std::forward<Args>(args)...), BoundLabel(this)
    {
        // Before the section is set: setting it makes the control follow the skin.
        if constexpr (IsScrolling)
            savedFrame_ = this->frameStyle();
        if (section)
            this->SkinData.SetSkinSection(section);
    }

    TsBoundLabel BoundLabel;

    // The width of the frame bands taken from the cache.
    int BandWidth() const
    {
        if constexpr (IsScrolling)
            return this->frameWidth();
        else
            return this->hasFrame() ? EditBorderWidth : 0;
    }

protected:
    // The widget the text is painted on.
    QWidget* TextSurface()
    {
        if constexpr (IsScrolling)
            return this->viewport();
        else
            return this;
    }

    void PaintCache(TBitmap& cache) override
    {
        PaintEditCache(cache, this->SkinData, this, this->StateIndex(), BandWidth(), this->DisabledKind);
    }

    // The end of the most derived constructor.
    void FinishEditConstruction()
    {
        this->FinishConstruction();
        FollowSkin();
    }

    void SkinChanged() override { FollowSkin(); }

    // Edits have no pressed look: a press starts no fade.
    void mousePressEvent(QMouseEvent* event) override { Base::mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Base::mouseReleaseEvent(event); }

    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (IsScrolling && this->Skinned()) {
                PaintFrame(*static_cast<QPaintEvent*>(event));
                return true;
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
            BoundLabel.Place();
            break;
        case QEvent::EnabledChange:
            if (BoundLabel.Label())
                BoundLabel.Label()->setEnabled(this->isEnabled());
            break;
        default:
            break;
        }
        return TsSkinnedControl<Base>::event(event);
    }

    // Line edits: this is the widget's paint; scrolling widgets: the viewport's.
    void paintEvent(QPaintEvent* event) override
    {
        if (!this->Skinned()) {
            Base::paintEvent(event);
            return;
        }
        if (this->SkinData.SkipsPaint(TextSurface()))
            return;
        TakeStateColors(this, this->SkinData, this->StateIndex());
        if constexpr (IsScrolling) {
            this->EnsureCache();
            QWidget* viewport = this->viewport();
            QPainter(viewport).drawImage(-viewport->x(), -viewport->y(), ShownImage());
        } else {
            TsSkinnedControl<Base>::paintEvent(event);
        }
        Base::paintEvent(event);
    }

private:
    // What shows now: the fade frame while one is shown, else the cache.
    QImage ShownImage()
    {
        if (this->SkinData.ShownFrame())
            return BitmapImage(*this->SkinData.ShownFrame()).convertToFormat(QImage::Format_RGB32);
        return this->ScreenCopy();
    }

    // The scrolling widget's own surface: the frame bands; the box between
    // the bars is the adapter's.
    void PaintFrame(QPaintEvent& event)
    {
        if (this->SkinData.SkipsPaint(this))
            return;
        this->EnsureCache();
        QRegion clip = event.region();
        if (scrollAdapter_)
            clip -= scrollAdapter_->CornerRect();
        QPainter painter(this);
        painter.setClipRegion(clip);
        painter.drawImage(0, 0, ShownImage());
    }

    // Style, frame, bars and colours as the skin state asks.
    void FollowSkin()
    {
        const bool skinned = this->Skinned();
        WearSkinnedStyle(this, skinned);
        if constexpr (IsScrolling) {
            const bool framed = (savedFrame_ & QFrame::Shape_Mask) != QFrame::NoFrame;
            if (skinned && framed) {
                this->setFrameStyle(QFrame::Box | QFrame::Plain);
                this->setLineWidth(EditBorderWidth);
            } else {
                this->setFrameStyle(savedFrame_);
            }
            this->viewport()->setAutoFillBackground(!skinned);
            AttachScrollAdapter(this->SkinData, scrollAdapter_.Ptr());
        }
        TakeStateColors(this, this->SkinData, this->StateIndex());
        this->update();
    }

    TovOwnedAdapter<TovScrollWnd> scrollAdapter_;
    int savedFrame_ = 0;
};

// The skinned edit ("EDIT").
class TsEdit : public TsEditControl<QLineEdit>
{
    Q_OBJECT

public:
    explicit TsEdit(QWidget* parent = nullptr);

protected:
    TsEdit(QWidget* parent, int kind, const char* section);
};
