// A skinned control rebuilding its cache (its parent's background asked for
// with the skin command message, a border picture, a gradient and 40 %
// transparency) beside Fusion drawing a push button of the same size; one
// fade frame beside memcpy of the same bytes.

#include "BenchSupport.h"
#include "controls/TestControls.h"
#include "controls/core/sCommonData.h"
#include "controls/core/sFade.h"

#include <benchmark/benchmark.h>

namespace {

// The painting benchmarks' button (border picture, gradient, 40 %
// transparency), fading, on a form tiled with a piece of the master bitmap.
class ControlSkin : public ButtonSkin
{
public:
    ControlSkin()
    {
        TsMaskData& texture = skin.MaskArray.emplace_back();
        texture.R = TRect{26, 0, 38, 12}; // edge, rounding and face
        texture.ImageCount = 1;
        texture.ImgType = itisaTexture;
        texture.SectionName = "FORM";
        texture.PropertyName = "PATTERN";
        texture.Manager = &skin;
        TsGeneralData& form = skin.SectionArray.emplace_back();
        form.SectionName = "FORM";
        form.ImagePercent = 100;
        TsGeneralData& button = skin.SectionArray[0];
        button.FadingEnabled = true;
        button.FadingIterations = 20;
    }
};

// The button of state.range(0) x state.range(1) on a 40 px wider and higher form.
struct ButtonOnForm
{
    explicit ButtonOnForm(const benchmark::State& state)
        : form(nullptr, 0, "FORM"), button(&form, 93, "BUTTON")
    {
        const int width = int(state.range(0)), height = int(state.range(1));
        form.resize(width + 40, height + 40);
        form.RebuildCache();
        button.setGeometry(20, 20, width, height);
        button.RebuildCache();
    }

    TsTestControl form;
    TsTestControl button;
};

ControlSkin& Skin()
{
    static ControlSkin skin;
    return skin;
}

void CacheRebuild(benchmark::State& state)
{
    Skin();
    ButtonOnForm scene(state);
    for (auto _ : state) {
        scene.button.RebuildCache();
        benchmark::DoNotOptimize(scene.button.SkinData.CacheBitmap->ScanLine(0));
    }
    state.SetItemsProcessed(state.iterations());
}

void FusionButton(benchmark::State& state)
{
    FusionButtonRun(state, false);
}

// One tick of a fade: a copy of the old image blended with the new one and
// handed to the control, which shows it (answers 24) without copying.
void FadeFrame(benchmark::State& state)
{
    Skin();
    ButtonOnForm scene(state);
    scene.button.KeepsFadeFrames = false;
    TsFadeTimer timer(&scene.button);
    timer.Target = &scene.button.SkinData;
    timer.StartImage = *scene.button.SkinData.CacheBitmap;
    timer.Direction = 1;
    timer.Steps = 20;
    for (auto _ : state) {
        timer.Step = 7;
        timer.Tick();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(timer.StartImage.Stride()) * timer.StartImage.Height());
}

void MemcpySameBytes(benchmark::State& state)
{
    MemcpyRun(state, std::size_t(TBitmap::RowBytes(int(state.range(0)), TPixelFormat::pf24bit)) * std::size_t(state.range(1)));
}

} // namespace

BENCHMARK(CacheRebuild)->Args({100, 30})->Args({400, 300});
BENCHMARK(FusionButton)->Args({100, 30})->Args({400, 300});
BENCHMARK(FadeFrame)->Args({100, 30})->Args({400, 300});
BENCHMARK(MemcpySameBytes)->Args({100, 30})->Args({400, 300});

int main(int argc, char** argv)
{
    return RunBenchmarksWithWidgets(argc, argv);
}
