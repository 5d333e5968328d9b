#pragma once

#include "graphics/TBitmap.h"

#include <QPointer>
#include <QTimer>

#include <cstdint>

class TsCommonData;
class TsSkinManager;

// The mouse events a control may fade on, as a set of bits.
enum TovAnimatEvent : std::uint8_t {
    aeMouseEnter = 1,
    aeMouseLeave = 2,
    aeMouseDown = 4,
    aeMouseUp = 8,
    aeGlobalDef = 16, // follow the manager's AnimEffects.Buttons.Events
};
using TovAnimatEvents = std::uint8_t;

// The interval of the fade steps.
inline constexpr int FadeInterval = 10;

// Cross-fades a control from its previous image (StartImage) to its cache
// bitmap, one frame per tick; the control shows each frame (sub-command 24)
// or lets the timer show it.
class TsFadeTimer : public QTimer
{
public:
    explicit TsFadeTimer(QWidget* control);

    // One step; the timer's timeout calls it, tests call it directly.
    void Tick();
    // The old image's weight in the frame of a step.
    static int FrameWeight(int step, int steps);

    std::uint8_t Direction = 0; // 0 idle, 1 or 2 running
    TsCommonData* Target = nullptr;
    int Steps = 0;
    int Step = 0;
    TBitmap StartImage;

private:
    QPointer<QWidget> control_;
    TBitmap frame_; // kept between ticks: a frame of the same size reuses its rows
};

// The speed buttons' timer: it makes each frame and lets the button paint it
// (sub-commands 8 and 18 with the frame).
class TsAnimTimer : public QTimer
{
public:
    explicit TsAnimTimer(QWidget* control);

    void Prepare(TsCommonData& target);
    void Tick();

    bool Busy = false;
    TBitmap StartImage;
    TBitmap FrameImage;
    TsCommonData* Target = nullptr;
    int Steps = 0;
    int Step = 0;

private:
    QPointer<QWidget> control_;
};

// Whether the control fades on event (0 enter, 1 leave, 2 down, 3 up): by its
// own set, or with aeGlobalDef by the manager's (nullptr: the default).
bool AllowsAnimation(int event, TovAnimatEvents controlEvents, TsSkinManager* manager);

// After the control's hot or pressed state changed: fades to the new look
// when allowed and possible, else repaints at once; then updates its glow.
void ApplyStateChange(QPointer<TsFadeTimer>& timer, TsCommonData& data, bool pressed, int direction, bool allowFade);
void BeginFade(QPointer<TsFadeTimer>& timer, TsCommonData& data, bool pressed, int direction);
// Stops and frees the timer; the reference becomes none.
void StopFade(QPointer<TsFadeTimer>& timer);
