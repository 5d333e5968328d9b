#pragma once

#include "graphics/GraphicErrors.h"

#include <cstdint>
#include <optional>

// Every bitmap is allocated through TBitmap, which asks here first: no code
// path, whatever sizes a skin or a window hands it, can ask for more than
// MaxBitmapBytes, and while a TBitmapLimitScope lives on a thread (a skin's
// images being decoded), not for more than that scope allows either.
constexpr std::uint64_t MaxBitmapBytes = std::uint64_t(MaxImagePixels) * 4;

// A bitmap beyond the limits was asked for; nothing was allocated.
class EBitmapTooLarge : public EInvalidGraphic
{
public:
    EBitmapTooLarge(long long width, long long height);
};

class TBitmapLimitScope
{
public:
    TBitmapLimitScope(int maxSide, std::uint64_t maxBytes);
    ~TBitmapLimitScope();
    TBitmapLimitScope(const TBitmapLimitScope&) = delete;
    TBitmapLimitScope& operator=(const TBitmapLimitScope&) = delete;

    bool Admits(long long width, long long height, std::uint64_t bytes) const;
    // The first size this scope refused, if any.
    struct TSize { long long Width, Height; };
    const std::optional<TSize>& Refused() const { return refused_; }

private:
    friend bool BitmapFits(long long, long long, std::uint64_t);
    int maxSide_;
    std::uint64_t maxBytes_;
    TBitmapLimitScope* outer_;
    mutable std::optional<TSize> refused_;
};

// Whether a bitmap of that size taking that many bytes may be allocated now.
bool BitmapFits(long long width, long long height, std::uint64_t bytes);
