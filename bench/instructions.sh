#!/usr/bin/env bash
# Instructions per call of the painting and skin-load benchmarks, counted by
# callgrind (steady under any machine load), for a build and optionally a
# second one to compare with: bench/instructions.sh BUILD [BASELINE_BUILD].
# Prints one row per benchmark: name, baseline, now, ratio. ONLY=REGEX keeps
# the rows whose program and benchmark match.
set -euo pipefail

build=$(cd "$1" && pwd)
baseline=${2:+$(cd "$2" && pwd)}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch"

# program | benchmark filter | function holding the timed loop | what the loop
# calls, each once an iteration (several joined by ";")
cases="ControlBench|^CacheRebuild/100/30\$|CacheRebuild(|TsTestControl::RebuildCache(
ControlBench|^CacheRebuild/400/300\$|CacheRebuild(|TsTestControl::RebuildCache(
PaintBench|^SkinnedButton/100/30\$|SkinnedButton(|PaintSectionItem(
PaintBench|^SkinnedButton/400/300\$|SkinnedButton(|PaintSectionItem(
PaintBench|^BorderFrame\$|BorderFrame(|PaintBorderMask(
ButtonBench|^SkinnedSteady/100/30\$|SkinnedSteady(|QWidget::repaint(
ButtonBench|^SkinnedRebuild/100/30\$|SkinnedRebuild(|QWidget::repaint(
ButtonBench|^SkinnedRebuild/400/300\$|SkinnedRebuild(|QWidget::repaint(
FormBench|^SkinnedFormImage/640/400\$|SkinnedFormImage(|TsSkinProvider::RepaintNonClient(;TsSkinProvider::WindowImage(
SkinLoadBench|^BM_LoadSkin/|BM_LoadSkin(|LoadSkinFromPath(
SkinLoadBench|^BM_LoadAllMasks/|BM_Loader<&(LoadAllMasks(|LoadAllMasks(
SkinLoadBench|^BM_LoadAllPatterns/|BM_Loader<&(LoadAllPatterns(|LoadAllPatterns(
SkinLoadBench|^BM_LoadAllGeneralData/|BM_Loader<&(LoadAllGeneralData(|LoadAllGeneralData(
SkinLoadBench|^BM_PreviewRepaint/|BM_PreviewRepaint(|TSectionPreview::ShowSection("

# Instructions per call of CALLEE from LOOP in one callgrind run, or "-".
per_call()
{
    local bin=$1 filter=$2 loop=$3 callee=$4 out="$scratch/cg.out"
    [ -x "$bin" ] || { echo -; return; }
    valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
        --toggle-collect="*${loop}*" "$bin" --benchmark_filter="$filter" --benchmark_min_time=0.02 \
        >/dev/null 2>&1 || { echo -; return; }
    callgrind_annotate --tree=calling --inclusive=yes "$out" 2>/dev/null |
        awk -v loop="$loop" -v callees="$callee" '
            BEGIN { n = split(callees, callee, ";") }
            / \* / { inside = index($0, loop) > 0; next }
            inside && / > / && match($0, /\(([0-9,]+)x\)/) {
                calls = substr($0, RSTART + 1, RLENGTH - 3); gsub(",", "", calls)
                gsub(",", "", $1)
                for (i = 1; i <= n; ++i)
                    if (index($0, callee[i])) { cost[i] += $1; count[i] += calls }
            }
            END {
                for (i = 1; i <= n; ++i) {
                    if (!count[i]) { print "-"; exit }
                    total += cost[i] / count[i]
                }
                printf "%.0f\n", total
            }'
}

printf '%-34s %12s %12s %7s\n' benchmark baseline now ratio
while IFS='|' read -r program filter loop callee; do
    now=$(per_call "$build/bin/bench_$program" "$filter" "$loop" "$callee")
    before=-
    [ -n "$baseline" ] && before=$(per_call "$baseline/bin/bench_$program" "$filter" "$loop" "$callee")
    ratio=-
    [[ $now != - && $before != - ]] && ratio=$(awk -v a="$now" -v b="$before" 'BEGIN { printf "%.4f", a / b }')
    name=${filter#^}
    printf '%-34s %12s %12s %7s\n' "$program ${name%\$}" "$before" "$now" "$ratio"
done < <(grep -E -- "${ONLY:-.}" <<<"$cases")
