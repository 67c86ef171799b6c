// Reads a 4000 x 4000 ESRI ASCII grid (about 126 MB of text) and reports bytes per second and
// the process's peak resident memory next to the budget: file size + 8 bytes per cell + 10 %.
#include "input/get_grid.h"

#include "bench_grid_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>

namespace {

constexpr int kSide = 4000;

std::filesystem::path makeGridFile() {
    std::mt19937 random(42);
    std::uniform_real_distribution<double> elevation(10.0, 99.0);
    return benchGridFile("veldra-bench-grid-4000.asc", kSide, [&](std::FILE* out, int, int) {
        std::fprintf(out, "%.4f ", elevation(random));
    });
}

void BM_ReadGrid4000(benchmark::State& state) {
    const auto path = makeGridFile();
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        getGRID grid;
        if (!grid.readFile(path.string())) {
            state.SkipWithError(grid.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(grid.points.data());
    }
    state.SetBytesProcessed(bytes * state.iterations());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const double budgetMB =
        (static_cast<double>(bytes) + 8.0 * kSide * kSide) * 1.1 / (1024.0 * 1024.0);
    state.counters["peak_MB"] = peakMB;
    state.counters["budget_MB"] = budgetMB;
    state.counters["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ReadGrid4000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
