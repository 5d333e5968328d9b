#!/usr/bin/env bash
# Builds the hostile skins test (engine, render, controls and the preview
# window) and the arithmetic helpers' tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan and runs them once: any report
# (an overflow, a wild read, undefined behaviour) fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-asan/build.ninja ] ||
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESPIRA_BUILD_BENCH=OFF \
        -DCMAKE_CXX_FLAGS="-O1 -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-asan --target tests_hostile tests_graphics
# Qt and the font libraries keep allocations until exit; leaks are not what this run looks for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen
./build-asan/bin/tests_graphics --gtest_brief=1 --gtest_filter='SafeArithmetic*:BitmapLimits*:sGraphUtils*'
./build-asan/bin/tests_hostile --gtest_brief=1
