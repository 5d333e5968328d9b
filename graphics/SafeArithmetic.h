#pragma once

#include <algorithm>
#include <climits>

// Integer arithmetic on values that may come from a skin or a window size and
// so may sit anywhere in int's range: results that do not fit are pinned to
// the nearest end of the range instead of wrapping around. The overflow test
// is one flag check on the common path, where nearly every result fits; these
// run for every rectangle a paint touches.

constexpr int ClampToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

constexpr int SatAdd(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) [[unlikely]]
        return a < 0 ? INT_MIN : INT_MAX;
    return sum;
}

constexpr int SatSub(int a, int b)
{
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) [[unlikely]]
        return a < 0 ? INT_MIN : INT_MAX;
    return difference;
}

constexpr int SatMul(int a, int b)
{
    int product = 0;
    if (__builtin_mul_overflow(a, b, &product)) [[unlikely]]
        return (a < 0) != (b < 0) ? INT_MIN : INT_MAX;
    return product;
}
