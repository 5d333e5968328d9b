#include "graphics/PendingPixels.h"

#include <utility>

TPendingPixels::TPendingPixels(std::function<void()> painter) : painter_(std::move(painter))
{
}

void TPendingPixels::Paint()
{
    std::call_once(once_, [this] {
        // Released once run: it holds the pictures it was made from.
        std::exchange(painter_, nullptr)();
    });
}
