#pragma once

// What the benchmark programs of painting share: the button skin they paint,
// the peers they are measured beside, and a main with a QApplication.

#include "engine/sSkinManager.h"
#include "graphics/sGraphUtils.h"
#include "platform/QuietPlatform.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// A button section as skins have it: a 3-state key-colour border picture with
// rounded corners around a two-step gradient, 40 % transparent. The same
// picture with its centre filled serves the frame benchmark.
class ButtonSkin
{
public:
    ButtonSkin()
    {
        skin.MasterBitmap = std::make_unique<TBitmap>(NewBitmap24(96, 32));
        TBitmap& master = *skin.MasterBitmap;
        for (int state = 0; state < 3; ++state) {
            const TColor edge = RGBColor(60, std::uint8_t(80 + state * 40), 140);
            FillRectColor(master, TRect{state * 32, 0, state * 32 + 32, 32}, edge);
            FillRectColor(master, TRect{state * 32 + 4, 4, state * 32 + 28, 28}, RGBColor(230, 235, 240));
            for (int corner = 0; corner < 3; ++corner) { // transparent rounding
                FillRectColor(master, TRect{state * 32, corner, state * 32 + 3 - corner, corner + 1}, clFuchsia);
                FillRectColor(master, TRect{state * 32 + 29 + corner, corner, state * 32 + 32, corner + 1}, clFuchsia);
            }
        }
        for (int stretchMode : {0, 4}) { // 4: fill centre
            TsMaskData& border = skin.MaskArray.emplace_back();
            border.R = TRect{0, 0, 96, 32};
            border.ImageCount = 3;
            border.StretchMode = std::int16_t(stretchMode);
            border.WL = border.WT = border.WR = border.WB = 6;
            border.SectionName = "BUTTON";
            border.PropertyName = "BORDERSMASK";
            border.Manager = &skin;
        }
        TsGeneralData& button = skin.SectionArray.emplace_back();
        button.SectionName = "BUTTON";
        button.Color = RGBColor(220, 225, 230);
        button.Transparency = 40;
        button.GradientPercent = 100;
        button.GradientArray = {{RGBColor(250, 250, 252), RGBColor(210, 215, 225), 50, 0, 0},
                                {RGBColor(210, 215, 225), RGBColor(190, 195, 205), 50, 0, 0}};
        button.BorderIndex = 0;
    }

    TsSkinManager skin;
};

// Fusion drawing a push button of state.range(0) x state.range(1) into a QImage.
// Fusion keeps each bevel it draws in the pixmap cache under a key of state,
// palette and size, so from the second call on it only copies a cached pixmap.
// Our painters draw everything on every call; the fair peer therefore draws
// with the cache disabled (cached false).
inline void FusionButtonRun(benchmark::State& state, bool cached)
{
    static std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    const int width = int(state.range(0)), height = int(state.range(1));
    QPushButton widget; // no caption: the skinned button draws none either
    widget.setStyle(fusion.get());
    widget.resize(width, height);
    QStyleOptionButton option;
    option.initFrom(&widget);
    option.rect = QRect(0, 0, width, height);
    option.state |= QStyle::State_Raised;
    QImage image(width, height, QImage::Format_RGB32);
    const int cacheLimit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    if (!cached)
        QPixmapCache::setCacheLimit(0); // nothing is kept, so every call draws
    for (auto _ : state) {
        QPainter painter(&image);
        fusion->drawControl(QStyle::CE_PushButton, &option, &painter, &widget);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    QPixmapCache::setCacheLimit(cacheLimit);
    state.SetItemsProcessed(state.iterations());
}

// memcpy of bytes bytes, the floor of any pass over that many.
inline void MemcpyRun(benchmark::State& state, std::size_t bytes)
{
    std::vector<std::uint8_t> from(bytes, 7), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}

// Runs the benchmarks with a QApplication on the offscreen platform (unless
// another platform is asked for).
inline int RunBenchmarksWithWidgets(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallQuietPlatformLimits();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
