// Opens a 4000 x 4000 ESRI ASCII grid in a map view's drawing core and draws it: reading,
// colouring and the first picture of 1200 x 900 pixels; then a pan frame and a zoom frame.
// Reports the process's peak resident memory. The map view must open such a grid in under a
// second and pan smoothly.
#include "input/esri_grid.h"
#include "maps/contour_lines.h"
#include "maps/raster_image.h"

#include "bench_grid_file.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kSide = 4000;
constexpr int kWidth = 1200;
constexpr int kHeight = 900;
constexpr veldra::Rgb kWhite{255, 255, 255};

// A smooth surface with a NODATA strip along the western edge.
std::filesystem::path makeGridFile() {
    return benchGridFile(
        "veldra-bench-map-4000.asc", kSide, [](std::FILE* out, int row, int column) {
            if (column < 50) {
                std::fputs("-9999 ", out);
                return;
            }
            std::fprintf(out, "%.3f ",
                         60 + 10 * std::sin(column * 0.003) * std::cos(row * 0.004) + 0.002 * row);
        });
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// What opening a grid costs: read, colour, first picture.
void BM_OpenAndDrawGrid4000(benchmark::State& state) {
    const auto path = makeGridFile();
    for (auto _ : state) {
        std::string error;
        auto grid = veldra::readEsriGrid(path.string(), error);
        if (!grid) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto range = veldra::valueRange(*grid);
        veldra::RasterImage image(*grid, veldra::ColourScale(range->min, range->max));
        const auto view = veldra::ViewTransform::fit(grid->xllcorner, grid->yllcorner, grid->xMax(),
                                                     grid->yMax(), kWidth, kHeight, 10);
        const auto rgb = image.render(view, kWidth, kHeight, kWhite);
        benchmark::DoNotOptimize(rgb.data());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_OpenAndDrawGrid4000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of a drag: the whole grid in view, moved by a few pixels.
void BM_PanFrameGrid4000(benchmark::State& state) {
    std::string error;
    auto grid = veldra::readEsriGrid(makeGridFile().string(), error);
    if (!grid) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto range = veldra::valueRange(*grid);
    veldra::RasterImage image(*grid, veldra::ColourScale(range->min, range->max));
    auto view = veldra::ViewTransform::fit(grid->xllcorner, grid->yllcorner, grid->xMax(),
                                           grid->yMax(), kWidth, kHeight, 10);
    view.zoomAbout(kWidth / 2.0, kHeight / 2.0, state.range(0));
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (auto _ : state) {
        view.panByPixels(7, 3);
        image.render(view, kWidth, kHeight, rgb.data(), kWhite);
        benchmark::DoNotOptimize(rgb.data());
    }
    reportPeakMemory(state);
}
BENCHMARK(BM_PanFrameGrid4000)->Arg(1)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

// Contour lines of the whole grid at the default interval.
void BM_ContoursGrid4000(benchmark::State& state) {
    std::string error;
    auto grid = veldra::readEsriGrid(makeGridFile().string(), error);
    if (!grid) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto range = veldra::valueRange(*grid);
    const auto levels = veldra::contourLevels(
        range->min, range->max, veldra::defaultContourInterval(range->min, range->max));
    std::size_t segments = 0;
    for (auto _ : state) {
        const auto lines = veldra::traceContours(*grid, levels);
        segments = lines.size();
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["segments"] = static_cast<double>(segments);
    reportPeakMemory(state);
}
BENCHMARK(BM_ContoursGrid4000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
