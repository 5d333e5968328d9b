#pragma once

// How the benchmark programs treat the result of a file or archive operation:
// a figure measured over a failed step would be meaningless.

#include "graphics/TResult.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

// Set-up the benchmarks cannot do without: stops the program with the reason.
inline void RequireSuccess(const TResult<>& result)
{
    if (result)
        return;
    std::fprintf(stderr, "benchmark set-up failed: %s\n", result.Error().c_str());
    std::exit(EXIT_FAILURE);
}

// A step inside a run: a failure marks the benchmark as failed with the
// reason; false then, and the run should stop.
inline bool Succeeded(benchmark::State& state, const TResult<>& result)
{
    if (!result)
        state.SkipWithError(result.Error().c_str());
    return result.Ok();
}
