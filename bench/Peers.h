#pragma once

// The peers our painters are measured beside, shared by the benchmark programs.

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
