/*
 * Keeps a per-thread stack of bitmap limit scopes: each constructor makes itself the current scope
 * and its destructor restores the outer one, so scopes must end in reverse order of creation.
 * BitmapFits first checks the global limits, then asks every scope from the innermost outwards,
 * and a refusing scope records only the first size it refused.
 */
#include "graphics/BitmapLimits.h"

#include <string>

namespace {

thread_local TBitmapLimitScope* currentScope = nullptr;

} // namespace

EBitmapTooLarge::EBitmapTooLarge(long long width, long long height)
    : EInvalidGraphic("a bitmap of " + std::to_string(width) + " x " + std::to_string(height) +
                      " pixels is larger than allowed")
{
}

TBitmapLimitScope::TBitmapLimitScope(int maxSide, std::uint64_t maxBytes)
    : maxSide_(maxSide), maxBytes_(maxBytes), outer_(currentScope)
{
    currentScope = this;
}

TBitmapLimitScope::~TBitmapLimitScope()
{
    currentScope = outer_;
}

bool TBitmapLimitScope::Admits(long long width, long long height, std::uint64_t bytes) const
{
    if (width <= maxSide_ && height <= maxSide_ && bytes <= maxBytes_)
        return true;
    if (!refused_)
        refused_ = TSize{width, height};
    return false;
}

bool BitmapFits(long long width, long long height, std::uint64_t bytes)
{
    if (width > MaxImageSide || height > MaxImageSide || bytes > MaxBitmapBytes)
        return false;
    for (const TBitmapLimitScope* scope = currentScope; scope; scope = scope->outer_)
        if (!scope->Admits(width, height, bytes))
            return false;
    return true;
}
