#pragma once

#include "graphics/TBitmap.h"
#include "graphics/TColor.h"
#include "graphics/sGraphUtils.h"
#include "graphics/TRect.h"
#include "controls/form/TitleButtons.h"
#include "controls/form/WindowPieces.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QPainter;
class QWidget;
struct BackgroundRequest;
class TsControlSkin;
class TsSkinManager;
class TsSkinProvider;
struct TsMaskData;

// A window's icon, else the application style's, drawn into rect (logical)
// of the image, made at ratio device pixels per logical pixel.
void PaintWindowIcon(TBitmap& image, const QWidget& window, const QRect& rect, double ratio);

// Composes a skinned form's whole window into one window-sized image: the
// frame and client background, the grip, the title bar with its icon,
// caption and buttons, the menu bar band and the MDI area. What an image is
// composed from is kept beside it, so that a rebuild from the same inputs
// copies instead of painting again. Never hit-tests.
class TFormComposer
{
public:
    explicit TFormComposer(TsSkinProvider& provider);

    // The whole window image, composed first when out of date.
    const TBitmap& Image();
    // Composes the window image when it is out of date: a large plain
    // client is kept in pieces (see TWindowPieces).
    void Compose();
    // Composes the window image anew.
    void Build();
    // Answers a child's background request from the image kept in pieces,
    // without putting it together where the asker's area is known; false
    // when the image is whole.
    bool AnswerFromPieces(BackgroundRequest& request);
    // The window image is kept in pieces now.
    bool InPieces() const { return pieces_.Cut(); }
    // See TsSkinProvider::KeptClientArea.
    TRect KeptClientArea() const;
    // The window image in the screen's format, as the window shows it.
    const QImage& ScreenImage();
    // The window image at ratio device pixels per logical pixel, composed
    // first when out of date; null when it cannot be made. Rows of a plain
    // client below its first repeat may be left out: it is read above the
    // client (menu bars).
    const TBitmap* DeviceImage(double ratio);
    // A part of the image changed after its composition (a title button):
    // the screen's copy and the window follow.
    void ShowChangedPart(const TRect& part);
    void Paint(const QRegion& damaged);

    // The frame layer and the grip (no title or menu band) of the window
    // placed at `window` in target's coordinates, which may reach past
    // target's edges: a piece of the window is painted as its part of one
    // painting of the whole.
    void PaintFrameArea(TBitmap& target, TRect window);

    // The region the window is clipped to (none when it is not clipped).
    QRegion Region() const;
    void UpdateRegion();
    void MarkRegionDirty() { regionDirty_ = true; }

    // full: the frame and client are painted again too, not only the title.
    void MarkDirty(bool full);
    void ForgetBands();
    void ForgetTitle();

    int TitleSectionIndex() const;
    // The section whose font colours the caption takes: the title's, else
    // the form's, else the global one.
    int CaptionSectionIndex() const;

private:
    // True when the title paints every pixel of the top band over whatever the frame left there.
    bool TitleHidesFrameBand(int imageHeight) const;
    // Saves the frame's top band for title-only rebuilds, unless the title hides all of it.
    void KeepFrameBand(const TBitmap& image, bool titleHidesBand);
    // Where the client may be left to its background: below the bands, clear of the grip.
    TRect ClientLimit(int width, int height) const;
    // The asker's place in the window, when it is a widget inside it.
    std::optional<QRect> AskerPlace(const QObject* asker) const;
    // The whole window image: the frame layer and the grip, kept pixels of the client left as they are.
    void PaintWhole(TBitmap& image, TRect kept);
    // A plain client's window painted in pieces, its middle as one repeat of its background (image takes
    // the rows above it); false when it cannot be.
    bool PaintInPieces(TBitmap& image);
    // The frame layer of a window at `window` with the client's background painted only in the given areas.
    void PaintFrameLayer(TBitmap& image, TRect window, const std::vector<TRect>& backgroundAreas);
    // The 1x window image's pixels in part, which is the painter's clip.
    void PaintPart(QPainter& painter, const QRect& part);
    // The window image at the screen's device pixels, for a ratio other than 1.
    void ComposeDevice(double ratio);
    // The device image shown in damaged, its repeating client block tiled.
    void PaintDeviceScreen(QPainter& painter, const QRegion& damaged, double ratio);
    // The frame and client layer with the grip, and the title and menu bands,
    // painted over image at ratio with the device skin.
    void PaintDeviceFrame(TBitmap& image, const TsControlSkin& skin, double ratio,
                          const std::vector<TRect>& backgroundAreas);
    void PaintDeviceTitle(TBitmap& image, TsSkinManager& skin, double ratio);
    // The title band painted again over the kept frame, unless it shows the same.
    void ComposeDeviceTitle(TsSkinManager& skin, double ratio, int top);
    // The client's block of rows that repeat, as the device skin's look says before anything is painted,
    // and the device rows of it that the tile shows and that need no painting; nothing for a look that
    // does not repeat (a gradient, a stretched picture).
    std::pair<TRepeatingRows, TRect> KnownRepeatingClient(const TsControlSkin& skin, double ratio) const;
    // Copies the repeating block's rows into the device screen image, before the tile stops showing them.
    void CopyUntiledRows();
    // The frame and the client are painted as one skinned item over the whole image.
    bool FramePaintedAsItem() const;
    const TsMaskData* GripPicture(const TsSkinManager& skin) const;
    void PaintGrip(TBitmap& image, TRect window, const TsSkinManager& skin, double ratio);
    void PaintTitleLayer(TBitmap& image);
    void PaintTitleIcon(TBitmap& image, double ratio);
    void PaintTitleSection(TBitmap& image, TsSkinManager* skin, double ratio);
    void PaintTitleBar(TBitmap& image, const TsSkinManager& skin, double ratio);
    void PaintCaption(TBitmap& image, double ratio);
    void PaintMenuBand(TBitmap& image, TsSkinManager& skin, double ratio);
    TColor ClientColor() const;
    // The form's own background is painted the same whether it is active or not.
    bool LooksAlikeInBothStates() const;
    bool FrameLayerCoversImage(int width, int height) const;
    // The client's block of repeating rows in the device image, its edges on whole logical pixels.
    TRepeatingRows RepeatingClient(double ratio) const;
    std::vector<TRect> CornerRects() const;

    // The top band as composed and what it was composed from: a rebuild
    // from the same inputs copies it instead of painting the title, its
    // buttons and shaping the caption again.
    struct TTitleInputs
    {
        int Width = 0, Height = 0, ShortHeight = 0;
        QString Title, Font, TitleSkin;
        bool Active = false, Enabled = false, Icon = false, DrawNonClient = false, CustomColor = false;
        int WindowState = 0, Flags = 0, Style = 0, Alignment = 0, Direction = 0, IconWidth = 0, IconHeight = 0;
        TColor Client = 0;
        std::uint64_t IconKey = 0;
        std::vector<std::size_t> Buttons; // states, enabled flags and glyph contents
        bool operator==(const TTitleInputs&) const = default;
    };
    TTitleInputs TitleInputs() const;
    // What the frame and client layer is painted from, beside the skin
    // itself (a skin event forgets it).
    struct TFrameInputs
    {
        int Width = 0, Height = 0, State = 0, Style = 0, TopBand = 0, MenuBand = 0, Grip = 0;
        bool Maximized = false, SkinsFrame = false, CustomColor = false;
        TColor Client = 0;
        bool operator==(const TFrameInputs&) const = default;
    };
    TFrameInputs FrameInputs() const;
    struct TComposedTitle
    {
        TTitleInputs Inputs;
        TBitmap Band;
        TButtonStrip Strip; // the button strip saved while composing it
    };

    TsSkinProvider& provider_;
    bool fullRebuild_ = true;
    int composedState_ = -1; // the form's state when its whole image was last painted
    bool regionDirty_ = true;
    // The frame's top band as the last full build left it (empty when the title hides it), and its size.
    TBitmap titleBand_;
    QSize titleBandSize_;
    std::optional<TFrameInputs> composedFrame_;
    TComposedTitle composedTitles_[2]; // the latest first
    QImage screen_; // the image in the screen's format, converted once per rebuild
    TWindowPieces pieces_;
    TBitmap band_; // the rows of the window one paint draws at a time
    TBitmap answers_[4]; // the latest answers to children's background requests
    int nextAnswer_ = 0;
    static constexpr int PaintBandRows = 64;
    // The image at device pixels while the screen's ratio is not 1: the
    // frame layer is painted again when the 1x one was (framesPainted_
    // counts those), else only the title band over its kept background.
    struct TDeviceFrame
    {
        int Painted = 0;
        double Ratio = 1.0;
        bool operator==(const TDeviceFrame&) const = default;
    };
    int framesPainted_ = 0;
    std::optional<TDeviceFrame> deviceFrame_;
    std::optional<TTitleInputs> deviceTitle_;
    TBitmap deviceImage_, deviceBand_;
    QImage deviceScreen_;
    // The block of the device image's client whose rows repeat (a texture, one
    // colour): tiled onto the screen from its first rows, not copied whole (the
    // device image outgrows the processor's caches, and a copy from memory
    // costs several times a fill).
    TRepeatingRows deviceRepeat_;
    QImage deviceTile_; // its first rows, repeated to a band of at least QuickBandRows rows
    // The block's rows the tile shows, not yet copied into deviceScreen_ (nor, when the look said so
    // before painting, painted into deviceImage_).
    QRect deviceUntiled_;
    bool deviceStale_ = true;
};
