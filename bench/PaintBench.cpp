// A skinned button painted by our section painter beside Qt's Fusion style
// painting a push button of the same size, and the nine-slice frame beside a
// plain memcpy of the same bytes; the frame also at device pixel ratios of
// 1.5 and 2 (2.25 and 4 times the pixels), from its pictures made for the
// ratio once, as a screen of that density paints it.

#include "BenchSupport.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "render/sDevicePictures.h"
#include "render/sMaskPaint.h"
#include "render/sSectionPaint.h"

#include <benchmark/benchmark.h>

namespace {

void SkinnedButton(benchmark::State& state)
{
    static ButtonSkin button;
    const int width = int(state.range(0)), height = int(state.range(1));
    TBitmap parent = NewBitmap24(width + 40, height + 40);
    FillRectColor(parent, TRect{0, 0, parent.Width(), parent.Height()}, RGBColor(240, 240, 240));
    TBitmap cache = NewBitmap24(width, height);
    const BackgroundRef background = MakeBackgroundRef(&parent, 20, 20);
    for (auto _ : state) {
        PaintSectionItem(0, "BUTTON", background, -1, -1, &button.skin, cache, TPoint{0, 0},
                         TRect{0, 0, width, height}, 0, true);
        benchmark::DoNotOptimize(cache.ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations());
}

void FusionButton(benchmark::State& state)
{
    FusionButtonRun(state, false);
}

void FusionButtonCached(benchmark::State& state)
{
    FusionButtonRun(state, true);
}

void BorderFrame(benchmark::State& state)
{
    static ButtonSkin button;
    TBitmap target = NewBitmap24(400, 300);
    for (auto _ : state) {
        PaintBorderMask(target, TRect{0, 0, 400, 300}, true, true, 1, button.skin.MaskArray[1],
                        MakeBackgroundRef(&target, 0, 0));
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetBytesProcessed(state.iterations() * 400 * 300 * 3);
}

// The frame of BorderFrame at state.range(0) / 100 device pixels a pixel.
void BorderFrameAtRatio(benchmark::State& state)
{
    static ButtonSkin button;
    const double ratio = double(state.range(0)) / 100;
    const TsMaskData device = DeviceMask(button.skin.MaskArray[1], ratio);
    const TRect frame = DeviceRect(TRect{0, 0, 400, 300}, ratio);
    TBitmap target = NewBitmap24(frame.Width(), frame.Height());
    for (auto _ : state) {
        PaintBorderMask(target, frame, true, true, 1, device, MakeBackgroundRef(&target, 0, 0));
        benchmark::DoNotOptimize(target.ScanLine(0));
    }
    state.SetBytesProcessed(state.iterations() * frame.Width() * frame.Height() * 3);
}

void MemcpySameBytes(benchmark::State& state)
{
    MemcpyRun(state, 400 * 300 * 3);
}

} // namespace

BENCHMARK(SkinnedButton)->Args({100, 30})->Args({400, 300});
BENCHMARK(FusionButton)->Args({100, 30})->Args({400, 300});
BENCHMARK(FusionButtonCached)->Args({100, 30})->Args({400, 300});
BENCHMARK(BorderFrame);
BENCHMARK(BorderFrameAtRatio)->Arg(100)->Arg(150)->Arg(200);
BENCHMARK(MemcpySameBytes);

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
