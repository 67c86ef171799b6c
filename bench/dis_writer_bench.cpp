// The DIS text of a 4000 x 4000 model with three surfaces, built by the writer's own block
// formatter and, for comparison, with snprintf("%g"). Values per second are reported for both.
#include "writers/dis_file_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 4000;
constexpr int kColumns = 4000;
constexpr int kSurfaces = 3;
constexpr double kFeet = 0.3048;

// Elevations with full double precision, as GIS exports of interpolated surfaces give them;
// each surface lies below the one before.
const std::vector<std::vector<double>>& surfaces() {
    static const std::vector<std::vector<double>> grids = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> noise(0.0, 50.0);
        std::vector<std::vector<double>> result(kSurfaces);
        for (int k = 0; k < kSurfaces; ++k) {
            result[k].resize(static_cast<std::size_t>(kRows) * kColumns);
            for (double& value : result[k]) {
                value = 500.0 - 100.0 * k + noise(random);
            }
        }
        return result;
    }();
    return grids;
}

void reportValues(benchmark::State& state, std::size_t textSize) {
    const double values = static_cast<double>(kRows) * kColumns * kSurfaces;
    state.counters["values/s"] = benchmark::Counter(
        values * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["MB"] = static_cast<double>(textSize) / 1e6;
}

void BM_DisText_Writer(benchmark::State& state) {
    const auto& grids = surfaces();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text;
        for (const auto& grid : grids) {
            veldra::appendDisSurfaceBlock(text, grid, kRows, kColumns, kFeet);
        }
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    reportValues(state, size);
}

// The same blocks written the classic way: one snprintf("%g ") per value.
void BM_DisText_Snprintf(benchmark::State& state) {
    const auto& grids = surfaces();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string text;
        char buffer[32];
        for (const auto& grid : grids) {
            text += "INTERNAL 1.0 (FREE) 12\n";
            std::size_t index = 0;
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    const int length =
                        std::snprintf(buffer, sizeof buffer, "%g ", kFeet * grid[index++]);
                    text.append(buffer, static_cast<std::size_t>(length));
                }
                text += '\n';
            }
        }
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    reportValues(state, size);
}

BENCHMARK(BM_DisText_Writer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DisText_Snprintf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
