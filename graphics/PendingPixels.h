#pragma once

#include <functional>
#include <mutex>

// The pixels of a bitmap painted only when first read: a skin made for a
// denser screen holds many pictures a window never draws. Paint() runs the
// painter once, whoever asks first, and then lets it go.
class TPendingPixels
{
public:
    explicit TPendingPixels(std::function<void()> painter);

    void Paint();

private:
    std::once_flag once_;
    std::function<void()> painter_;
};
