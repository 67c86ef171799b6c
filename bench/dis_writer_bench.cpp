// The DIS text of a 4000 x 4000 model with three surfaces, built by the writer's own block
// formatter and, for comparison, with snprintf("%g"); values per second are reported for both.
// A third run writes the whole DIS file from three grid files, reading included.
#include "model/file_output.h"
#include "writers/array_block.h"
#include "writers/dis_file_writer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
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

// Both text benchmarks refill one string whose room is kept between iterations, so that they
// compare the formatting itself rather than the system's first touch of 380 MB; the run from
// grid files below gives the figure with everything included.
void BM_DisText_Writer(benchmark::State& state) {
    const auto& grids = surfaces();
    std::size_t size = 0;
    std::string text;
    for (auto _ : state) {
        text.clear();
        for (const auto& grid : grids) {
            veldra::appendElevationBlock(text, grid, kRows, kColumns, kFeet);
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
    std::string text;
    for (auto _ : state) {
        text.clear();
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

// Three grid files of the model in a directory of their own, removed at exit.
struct GridFiles {
    std::filesystem::path directory;
    std::vector<std::string> paths;

    GridFiles() {
        directory = std::filesystem::temp_directory_path() /
                    ("veldra-dis-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory / "mf_pre");
        for (const auto& grid : surfaces()) {
            std::string text = "ncols 4000\nnrows 4000\nxllcorner 3500000\nyllcorner 5500000\n"
                               "cellsize 25\nNODATA_value -9999\n";
            veldra::appendArrayRows(text, grid, kRows, kColumns);
            paths.push_back(
                (directory / ("surface" + std::to_string(paths.size()) + ".asc")).string());
            std::ofstream(paths.back(), std::ios::binary) << text;
        }
    }
    ~GridFiles() { std::filesystem::remove_all(directory); }
};

void BM_DisFile_FromGridFiles(benchmark::State& state) {
    static const GridFiles files;
    ModelState model;
    model.preDirectory = (files.directory / "mf_pre").string();
    model.projectName = "bench";
    veldra::DisFileInput input;
    input.surfacePaths = files.paths;
    input.periodEntries = {"365 1 Ss", "3650 30 Tr"};
    input.lengthUnitSelection = 1;
    input.timeUnitSelection = 4;
    std::size_t size = 0;
    for (auto _ : state) {
        const veldra::DisFileResult result = veldra::buildDisFile(input, model);
        if (!result.file.ok() ||
            veldra::writeTextFile(files.directory / "mf_pre" / "bench.dis", result.file.text)) {
            state.SkipWithError("DIS file not written");
            return;
        }
        size = result.file.text.size();
    }
    reportValues(state, size);
}

BENCHMARK(BM_DisText_Writer)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DisText_Snprintf)->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DisFile_FromGridFiles)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
