// Whole veldra-flow runs (reading, solving, writing heads and list file) on a generated
// single-layer convertible steady model of N x N cells of 25 m: heterogeneous K, constant heads
// on the west and east edges, recharge, fifty wells, HCLOSE 1e-4, RCLOSE 0.01.
//
//   veldra_bench_engine                          all benchmarks
//   veldra_bench_engine --write-model DIR N      only write the N x N model into DIR (for
//                                                /usr/bin/time -v veldra-flow model.nam)
//
// The veldra-flow executable runs with glibc's huge-page tunable (it restarts itself with it);
// run this benchmark as GLIBC_TUNABLES=glibc.malloc.hugetlb=1 veldra_bench_engine to compare.
#include "engine/engine_run.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace {

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void appendValue(std::string& out, double value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%g ", value);
    out.append(buffer, static_cast<std::size_t>(n));
}

void writeModel(const std::filesystem::path& dir, int n) {
    std::filesystem::create_directories(dir / "mf_pre");
    std::filesystem::create_directories(dir / "mf_post");
    const auto pre = dir / "mf_pre";
    std::mt19937 random(42);
    writeFile(pre / "model.nam", "LIST 1 ../mf_post/model.lst\nBAS6 2 model.ba6\nDIS 9 "
                                 "model.dis\nLPF 7 model.lpf\nRCH 10 model.rch\nWEL 12 "
                                 "model.wel\nPCG 15 model.pcg\nOC 33 model.oc\n");
    writeFile(pre / "model.dis", "1 " + std::to_string(n) + " " + std::to_string(n) +
                                     " 1 1 2\n0\nCONSTANT 25\nCONSTANT 25\nCONSTANT 100\n"
                                     "CONSTANT 0\n86400 1 1 SS\n");
    std::string bas = "FREE\nINTERNAL 1 (FREE) 5\n";
    for (int i = 0; i < n; ++i) {
        bas += "-1 ";
        for (int j = 1; j + 1 < n; ++j) {
            bas += "1 ";
        }
        bas += "-1\n";
    }
    bas += "-9999\nINTERNAL 1.0 (FREE) 12\n";
    for (int i = 0; i < n; ++i) {
        appendValue(bas, 90.0);
        for (int j = 1; j + 1 < n; ++j) {
            appendValue(bas, 85.0);
        }
        appendValue(bas, 80.0);
        bas += '\n';
    }
    writeFile(pre / "model.ba6", bas);

    // Smoothly varying K between about 2e-5 and 5e-4 m/s with cell-to-cell noise.
    std::lognormal_distribution<double> noise(0.0, 0.3);
    std::string lpf = "0 -2e20 0 ; ILPFCB, HDRY, NPLPF\n1 ; LAYTYP\n0 ; LAYAVG\n1.0 ; CHANI\n"
                      "0 ; LAYVKA\n0 ; LAYWET\nINTERNAL 1.0 (FREE) 12\n";
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const double x = 6.0 * j / n;
            const double y = 6.0 * i / n;
            const double k = 1e-4 * std::exp(1.2 * std::sin(x) * std::cos(y)) * noise(random);
            appendValue(lpf, k);
        }
        lpf += '\n';
    }
    lpf += "CONSTANT 1e-5\n";
    writeFile(pre / "model.lpf", lpf);
    writeFile(pre / "model.rch", "3 0\n0\nCONSTANT 1e-9\n");
    std::uniform_int_distribution<int> cell(2, n - 1);
    std::string wel = "50 0\n50 0\n";
    for (int w = 0; w < 50; ++w) {
        wel +=
            "1 " + std::to_string(cell(random)) + " " + std::to_string(cell(random)) + " -0.004\n";
    }
    writeFile(pre / "model.wel", wel);
    writeFile(pre / "model.pcg", "100 30 1\n0.0001 0.01 1 1 0 2 1\n");
    writeFile(pre / "model.oc",
              "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\nPERIOD 1 STEP 1\nSAVE HEAD 1\n");
}

const std::filesystem::path& modelDirectory(int n) {
    static std::map<int, std::filesystem::path> written;
    auto found = written.find(n);
    if (found == written.end()) {
        const auto dir =
            std::filesystem::temp_directory_path() / ("veldra-engine-bench-" + std::to_string(n));
        writeModel(dir, n);
        found = written.emplace(n, dir).first;
    }
    return found->second;
}

void runModel(benchmark::State& state, veldra::engine::SolverKind solver) {
    const int n = static_cast<int>(state.range(0));
    const auto dir = modelDirectory(n);
    veldra::engine::EngineOptions options;
    options.workingDirectory = dir / "mf_pre";
    options.solver = solver;
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = veldra::engine::runEngine({"model.nam"}, out, err, options);
        if (status != 0) {
            state.SkipWithError(("veldra-flow failed: " + err.str() + out.str()).c_str());
            break;
        }
    }
    state.counters["cells"] = static_cast<double>(n) * n;
    state.counters["us_per_cell"] = benchmark::Counter(
        static_cast<double>(n) * n * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineRun(benchmark::State& state) {
    runModel(state, veldra::engine::SolverKind::Automatic);
}
BENCHMARK(BM_EngineRun)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2)
    ->ReportAggregatesOnly(false);

// The two solvers on the same models: Eigen's incomplete Cholesky CG needs ever more
// iterations as the grid grows, hypre's multigrid-preconditioned CG hardly more.
void BM_EngineRunEigen(benchmark::State& state) {
    runModel(state, veldra::engine::SolverKind::EigenIcCg);
}
BENCHMARK(BM_EngineRunEigen)
    ->Arg(50)
    ->Arg(100)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_EngineRunHypre(benchmark::State& state) {
    runModel(state, veldra::engine::SolverKind::HyprePfmgCg);
}
BENCHMARK(BM_EngineRunHypre)
    ->Arg(50)
    ->Arg(100)
    ->Arg(250)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-model") {
        writeModel(argv[2], std::stoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
