#!/usr/bin/env bash
# Runs every test of a Google Test program that a filter selects, each in a
# process of its own, as ctest runs them one by one: tests of the same program
# share process-wide state (the application's palette and style).
#
# Usage: each-test.sh PROGRAM FILTER
# Exit status: 0 when every test passed (skipped ones count as passed), 1
# otherwise; each failing test's output is shown.
set -u
program=$1
filter=$2

names=$("$program" --gtest_list_tests --gtest_filter="$filter" | awk '
  /^[^ ]/ { suite = $1; next }
  /^  / { print suite $1 }')
[ -n "$names" ] || { echo "no test matches $filter"; exit 1; }

failed=0
count=0
for name in $names; do
  count=$((count + 1))
  if ! output=$("$program" --gtest_filter="$name" 2>&1); then
    failed=$((failed + 1))
    printf '%s\n' "$output"
  fi
done
echo "$((count - failed)) of $count tests passed"
[ "$failed" -eq 0 ]
