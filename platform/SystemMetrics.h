#pragma once

// The fixed sizes the system would report for its standard elements.
namespace SystemMetrics {

inline constexpr int HorzScrollBarHeight = 17;
inline constexpr int VertScrollBarWidth = 17;
inline constexpr int HorzScrollArrowWidth = 17;

} // namespace SystemMetrics
