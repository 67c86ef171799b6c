// Throughput of the head results transfer: a head file of a large model split into its arrays
// and written as ESRI ASCII grids.
#include "results/transfer2gis.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Replaces the grids of the previous iteration without asking, as a batch run does.
class SilentProgress : public TransferProgress {
public:
    bool replaceExisting(const std::vector<std::string>&) override { return true; }
    bool gridDone(std::size_t, std::size_t, const std::string&) override { return true; }
};

// A head file of `arrays` arrays of a model of `columns` x `rows` cells, in (10G11.4).
std::string headFile(int columns, int rows, int arrays) {
    std::string text;
    const std::string field = "  52.00    ";
    for (int array = 0; array < arrays; ++array) {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                text += field;
                if (column % 10 == 9 || column == columns - 1) {
                    text += '\n';
                }
            }
        }
    }
    return text;
}

void BM_TransferHeadFile(benchmark::State& state) {
    const int columns = static_cast<int>(state.range(0));
    const int rows = columns;
    const int periods = 2;
    const int layers = 3;
    std::random_device seed;
    const fs::path directory =
        fs::temp_directory_path() / ("veldra-bench-transfer-" + std::to_string(seed()));
    fs::create_directories(directory);
    const fs::path head = directory / "fort.45";
    std::ofstream(head, std::ios::binary) << headFile(columns, rows, periods * layers);
    const auto bytes = static_cast<std::int64_t>(fs::file_size(head));

    SilentProgress progress;
    for (auto _ : state) {
        transferResults transfer(progress);
        transfer.setFile(head.string(), directory.string());
        transfer.setGridParams(columns, rows, periods, layers, 500000, 5200000, 50);
        if (!transfer.getPointsFromFile() || !transfer.analyze_file_content()) {
            state.SkipWithError(transfer.error.c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    fs::remove_all(directory);
}

} // namespace

BENCHMARK(BM_TransferHeadFile)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
