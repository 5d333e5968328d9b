#pragma once

// The fixed sizes the system would report for its standard elements.
namespace SystemMetrics {

inline constexpr int HorzScrollBarHeight = 17;
inline constexpr int VertScrollBarWidth = 17;
inline constexpr int HorzScrollArrowWidth = 17;

// Window frames: the title bar of normal and of tool windows, the frame
// bands of fixed and of sizeable windows (the same on all four sides), the
// menu bar, and the pixel height of the title font.
inline constexpr int CaptionHeight = 22;
inline constexpr int SmallCaptionHeight = 17;
inline constexpr int FixedFrameSize = 3;
inline constexpr int SizingFrameSize = 4;
inline constexpr int MenuBarHeight = 20;
inline constexpr int CaptionFontPixelSize = 12;

} // namespace SystemMetrics
