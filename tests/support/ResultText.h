#pragma once

#include "graphics/TResult.h"

#include <string>

// The error line of a result, "" when it succeeded: tests compare it with the
// text they expect, so a failure shows the reason.
template <typename T>
std::string ErrorOf(const TResult<T>& result)
{
    return result ? std::string() : result.Error();
}
