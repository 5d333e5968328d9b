#pragma once

#include <algorithm>
#include <climits>

// Integer arithmetic on values that may come from a skin or a window size and
// so may sit anywhere in int's range: results that do not fit are pinned to
// the nearest end of the range instead of wrapping around.

constexpr int ClampToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

constexpr int SatAdd(int a, int b) { return ClampToInt((long long)a + b); }
constexpr int SatSub(int a, int b) { return ClampToInt((long long)a - b); }
constexpr int SatMul(int a, int b) { return ClampToInt((long long)a * b); }
