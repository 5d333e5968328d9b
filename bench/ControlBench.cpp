// A skinned control rebuilding its cache (its parent's background asked for
// with the skin command message, a border picture, a gradient and 40 %
// transparency) beside Fusion drawing a push button of the same size; one
// fade frame beside memcpy of the same bytes.

#include "Peers.h"
#include "controls/TestControls.h"
#include "controls/sCommonData.h"
#include "controls/sFade.h"
#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A form with a tiled texture and a button section with a key-colour border
// picture around a two-step gradient, 40 % transparent.
class ControlSkin
{
public:
    ControlSkin()
    {
        skin.MasterBitmap = std::make_unique<TBitmap>(NewBitmap24(64, 40));
        TBitmap& master = *skin.MasterBitmap;
        FillRectColor(master, TRect{0, 0, 32, 32}, RGBColor(60, 120, 140));
        FillRectColor(master, TRect{4, 4, 28, 28}, RGBColor(230, 235, 240));
        FillRectColor(master, TRect{0, 0, 2, 2}, clFuchsia); // a rounded corner
        for (int x = 0; x < 8; ++x)
            FillRectColor(master, TRect{32 + x, 32, 33 + x, 40}, RGBColor(std::uint8_t(x * 30), 90, 200));
        TsMaskData& border = skin.MaskArray.emplace_back();
        border.R = TRect{0, 0, 32, 32};
        border.ImageCount = 1;
        border.WL = border.WT = border.WR = border.WB = 6;
        border.SectionName = "BUTTON";
        border.PropertyName = "BORDERSMASK";
        border.Manager = &skin;
        TsMaskData& texture = skin.MaskArray.emplace_back();
        texture.R = TRect{32, 32, 40, 40};
        texture.ImageCount = 1;
        texture.ImgType = itisaTexture;
        texture.SectionName = "FORM";
        texture.PropertyName = "PATTERN";
        texture.Manager = &skin;

        TsGeneralData& form = skin.SectionArray.emplace_back();
        form.SectionName = "FORM";
        form.ImagePercent = 100;
        TsGeneralData& button = skin.SectionArray.emplace_back();
        button.SectionName = "BUTTON";
        button.Color = RGBColor(220, 225, 230);
        button.Transparency = 40;
        button.GradientPercent = 100;
        button.GradientArray = {{RGBColor(250, 250, 252), RGBColor(210, 215, 225), 50, 0, 0},
                                {RGBColor(210, 215, 225), RGBColor(190, 195, 205), 50, 0, 0}};
        button.BorderIndex = 0;
        button.FadingEnabled = true;
        button.FadingIterations = 20;
    }

    TsSkinManager skin;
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
