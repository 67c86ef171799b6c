// Whole veldra-flow runs (reading, solving, writing heads and list file) on three kinds of model:
// - a generated single-layer convertible steady model of N x N cells of 25 m: heterogeneous K,
//   constant heads on the west and east edges, recharge, fifty wells, HCLOSE 1e-4, RCLOSE 0.01;
//   also with a river network and drains (RIV, DRN), and with evapotranspiration (EVT);
// - the 250 x 250 reference model in which a third of the cells go dry (c07_mass_drying);
// - a generated 400 x 400 x 3 model: a steady period, then ten transient steps growing by 1.2,
//   a convertible top layer over two confined ones, twenty wells a layer.
//
// Each benchmark reports the time of a run and the peak memory of the whole process (peak_MiB;
// for runs in this process the peak is reset before each run). BM_EngineRunProcesses runs the
// veldra-flow executable under mpirun with 1 and 2 processes: there peak_MiB is the largest
// process's peak.
//
//   veldra_bench_engine                                 all benchmarks
//   veldra_bench_engine --write-model DIR N             only write the N x N model into DIR
//   veldra_bench_engine --write-rivers-model DIR N      ... the N x N model with rivers, drains
//   veldra_bench_engine --write-et-model DIR N          ... the N x N model with ET
//   veldra_bench_engine --write-transient-model DIR N   only write the N x N x 3 model into DIR
//                                                       (for /usr/bin/time -v veldra-flow)
//
// The veldra-flow executable runs with glibc's huge-page tunable (it restarts itself with it);
// run this benchmark as GLIBC_TUNABLES=glibc.malloc.hugetlb=1 veldra_bench_engine to compare.
#include "engine/engine_run.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <utility>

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

// What the N x N model has besides its constant heads, recharge and wells.
enum class Boundaries {
    none,
    riversAndDrains,   // a sinuous main river with four tributaries (RIV) and four drain lines
    evapotranspiration // ET from the top layer where the water table is within 2 m of 86 m
};

// A main river winding north to south through the middle and four tributaries from the west
// and east edges joining it, about 2.3 N reaches; the stage falls from 86 m in the north to
// 83 m in the south, the bed 1.5 m below it. Four drain lines in the east quarter at 82 m.
void writeRiversAndDrains(const std::filesystem::path& pre, int n) {
    std::string reaches;
    int count = 0;
    const auto reach = [&](int row, int col) {
        const double stage = 86.0 - 3.0 * row / n;
        reaches += "1 " + std::to_string(row) + " " + std::to_string(col) + " ";
        appendValue(reaches, stage);
        reaches += "0.01 ";
        appendValue(reaches, stage - 1.5);
        reaches += '\n';
        ++count;
    };
    const auto mainColumn = [n](int row) {
        return n / 2 + static_cast<int>(n / 10.0 * std::sin(6.0 * std::numbers::pi * row / n));
    };
    for (int row = 1; row <= n; ++row) {
        reach(row, mainColumn(row));
    }
    for (int t = 1; t <= 4; ++t) {
        const int row = t * n / 5;
        const bool west = t % 2 == 1;
        const int from = west ? 2 : mainColumn(row) + 1;
        const int to = west ? mainColumn(row) - 1 : n - 1;
        for (int col = from; col <= to; ++col) {
            reach(row, col);
        }
    }
    writeFile(pre / "model.riv",
              std::to_string(count) + " 0\n" + std::to_string(count) + "\n" + reaches);
    std::string drains;
    int drainCount = 0;
    for (int d = 1; d <= 4; ++d) {
        const int row = d * n / 5 - n / 10;
        for (int col = 3 * n / 4; col < n; ++col) {
            drains += "1 " + std::to_string(row) + " " + std::to_string(col) + " 82 0.005\n";
            ++drainCount;
        }
    }
    writeFile(pre / "model.drn",
              std::to_string(drainCount) + " 0\n" + std::to_string(drainCount) + "\n" + drains);
}

void writeModel(const std::filesystem::path& dir, int n, Boundaries boundaries = Boundaries::none) {
    std::filesystem::create_directories(dir / "mf_pre");
    std::filesystem::create_directories(dir / "mf_post");
    const auto pre = dir / "mf_pre";
    std::mt19937 random(42);
    std::string nam = "LIST 1 ../mf_post/model.lst\nBAS6 2 model.ba6\nDIS 9 "
                      "model.dis\nLPF 7 model.lpf\nRCH 10 model.rch\nWEL 12 "
                      "model.wel\nPCG 15 model.pcg\nOC 33 model.oc\n";
    if (boundaries == Boundaries::riversAndDrains) {
        nam += "RIV 14 model.riv\nDRN 16 model.drn\n";
        writeRiversAndDrains(pre, n);
    } else if (boundaries == Boundaries::evapotranspiration) {
        nam += "EVT 19 model.evt\n";
        writeFile(pre / "model.evt", "1 0\n1 1 1\nCONSTANT 86\nCONSTANT 3e-9\nCONSTANT 2\n");
    }
    writeFile(pre / "model.nam", nam);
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

// Layer 1 convertible (top 100, bottom 50), layers 2 and 3 confined (bottoms 0 and -50), cells of
// 25 m; constant heads on the west and east edges of every layer; recharge; twenty wells a
// layer. A steady period, then 10 days (in seconds) in ten steps growing by 1.2. `saveEveryStep`
// saves the heads of all three layers after every step, otherwise after the steady period and at
// the end.
void writeTransientModel(const std::filesystem::path& dir, int n, bool saveEveryStep = false) {
    std::filesystem::create_directories(dir / "mf_pre");
    std::filesystem::create_directories(dir / "mf_post");
    const auto pre = dir / "mf_pre";
    std::mt19937 random(7);
    writeFile(pre / "model.nam", "LIST 1 ../mf_post/model.lst\nBAS6 2 model.ba6\nDIS 9 "
                                 "model.dis\nLPF 7 model.lpf\nRCH 10 model.rch\nWEL 12 "
                                 "model.wel\nPCG 15 model.pcg\nOC 33 model.oc\n");
    writeFile(pre / "model.dis", "3 " + std::to_string(n) + " " + std::to_string(n) +
                                     " 2 1 2\n0 0 0\nCONSTANT 25\nCONSTANT 25\nCONSTANT 100\n"
                                     "CONSTANT 50\nCONSTANT 0\nCONSTANT -50\n86400 1 1 SS\n"
                                     "864000 10 1.2 TR\n");
    std::string ibound;
    std::string strt;
    for (int i = 0; i < n; ++i) {
        ibound += "-1 ";
        appendValue(strt, 90.0);
        for (int j = 1; j + 1 < n; ++j) {
            ibound += "1 ";
            appendValue(strt, 85.0);
        }
        ibound += "-1\n";
        appendValue(strt, 80.0);
        strt += '\n';
    }
    std::string bas = "FREE\n";
    for (int k = 0; k < 3; ++k) {
        bas += "INTERNAL 1 (FREE) 5\n" + ibound;
    }
    bas += "-9999\n";
    for (int k = 0; k < 3; ++k) {
        bas += "INTERNAL 1.0 (FREE) 12\n" + strt;
    }
    writeFile(pre / "model.ba6", bas);

    std::lognormal_distribution<double> noise(0.0, 0.3);
    std::string lpf = "0 -2e20 0 ; ILPFCB, HDRY, NPLPF\n1 0 0 ; LAYTYP\n0 0 0 ; LAYAVG\n"
                      "1.0 1.0 1.0 ; CHANI\n1 1 1 ; LAYVKA\n0 0 0 ; LAYWET\n";
    for (int k = 0; k < 3; ++k) {
        lpf += "INTERNAL 1.0 (FREE) 12\n";
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                const double x = 6.0 * j / n + k;
                const double y = 6.0 * i / n;
                appendValue(lpf, 1e-4 * std::exp(1.2 * std::sin(x) * std::cos(y)) * noise(random));
            }
            lpf += '\n';
        }
        lpf += "CONSTANT 10\nCONSTANT 1e-5\n"; // VKA as a ratio, Ss
        if (k == 0) {
            lpf += "CONSTANT 0.15\n"; // Sy
        }
    }
    writeFile(pre / "model.lpf", lpf);
    writeFile(pre / "model.rch", "3 0\n0\nCONSTANT 1e-9\n-1\n");
    std::uniform_int_distribution<int> cell(2, n - 1);
    std::string wel = "60 0\n60 0\n";
    for (int k = 1; k <= 3; ++k) {
        for (int w = 0; w < 20; ++w) {
            wel += std::to_string(k) + " " + std::to_string(cell(random)) + " " +
                   std::to_string(cell(random)) + " -0.002\n";
        }
    }
    wel += "-1 0\n";
    writeFile(pre / "model.wel", wel);
    writeFile(pre / "model.pcg", "100 30 1\n0.0001 0.01 1 1 0 2 1\n");
    std::string oc = "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\nPERIOD 1 STEP 1\nSAVE HEAD\n";
    for (int step = 1; step <= 10; ++step) {
        if (saveEveryStep || step == 10) {
            oc += "PERIOD 2 STEP " + std::to_string(step) + "\nSAVE HEAD\n";
        }
    }
    writeFile(pre / "model.oc", oc);
}

const std::filesystem::path& transientModelDirectory(int n) {
    static std::map<int, std::filesystem::path> written;
    auto found = written.find(n);
    if (found == written.end()) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("veldra-engine-bench-transient-" + std::to_string(n));
        writeTransientModel(dir, n);
        found = written.emplace(n, dir).first;
    }
    return found->second;
}

// A copy of the reference model in which a third of the cells go dry.
const std::filesystem::path& dryingModelDirectory() {
    static const std::filesystem::path dir = [] {
        const auto copy = std::filesystem::temp_directory_path() / "veldra-engine-bench-drying";
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy / "mf_post");
        std::filesystem::copy(std::filesystem::path(VELDRA_TEST_DATA_DIR) / "engine-cases" /
                                  "c07_mass_drying" / "mf_pre",
                              copy / "mf_pre", std::filesystem::copy_options::recursive);
        return copy;
    }();
    return dir;
}

const std::filesystem::path& modelDirectory(int n, Boundaries boundaries = Boundaries::none) {
    static std::map<std::pair<int, Boundaries>, std::filesystem::path> written;
    auto found = written.find({n, boundaries});
    if (found == written.end()) {
        static const char* const suffixes[] = {"", "-rivers", "-et"};
        const auto dir =
            std::filesystem::temp_directory_path() /
            ("veldra-engine-bench-" + std::to_string(n) + suffixes[static_cast<int>(boundaries)]);
        writeModel(dir, n, boundaries);
        found = written.emplace(std::pair{n, boundaries}, dir).first;
    }
    return found->second;
}

// Resets this process's peak resident memory (Linux: 5 into clear_refs) and reads it (VmHWM).
// Memory an earlier run freed is handed back first, so the peak starts from what is in use.
void resetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

void runModelIn(benchmark::State& state, const std::filesystem::path& dir, double cells,
                veldra::engine::SolverKind solver) {
    veldra::engine::EngineOptions options;
    options.workingDirectory = dir / "mf_pre";
    options.solver = solver;
    resetPeakMemory();
    for (auto _ : state) {
        std::ostringstream out, err;
        const int status = veldra::engine::runEngine({"model.nam"}, out, err, options);
        if (status != 0) {
            state.SkipWithError(("veldra-flow failed: " + err.str() + out.str()).c_str());
            break;
        }
    }
    state.counters["cells"] = cells;
    state.counters["us_per_cell"] = benchmark::Counter(
        cells * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_MiB"] = peakMemoryMiB();
}

// Runs `command` through the shell in a child process; returns its exit status and sets `peakKiB`
// to the largest peak resident memory of the processes it started.
int runMeasured(const std::string& command, long& peakKiB) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const int status = std::system(command.c_str());
        rusage usage{};
        ::getrusage(RUSAGE_CHILDREN, &usage);
        const long peak = usage.ru_maxrss;
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], &peak, sizeof peak);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    ::close(pipeEnds[1]);
    peakKiB = 0;
    [[maybe_unused]] const auto read = ::read(pipeEnds[0], &peakKiB, sizeof peakKiB);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The veldra-flow executable on the N x N model under mpirun with P processes.
void BM_EngineRunProcesses(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int processes = static_cast<int>(state.range(1));
    const auto& dir = modelDirectory(n);
    const std::string command =
        "cd '" + (dir / "mf_pre").string() +
        "' && '" VELDRA_MPIEXEC "' --allow-run-as-root --oversubscribe -np " +
        std::to_string(processes) + " '" VELDRA_FLOW_EXECUTABLE "' model.nam > /dev/null";
    long peakKiB = 0;
    for (auto _ : state) {
        if (runMeasured(command, peakKiB) != 0) {
            state.SkipWithError("veldra-flow under mpirun failed");
            break;
        }
    }
    state.counters["processes"] = processes;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
}
BENCHMARK(BM_EngineRunProcesses)
    ->Args({2000, 1})
    ->Args({2000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(2);

void runModel(benchmark::State& state, veldra::engine::SolverKind solver) {
    const int n = static_cast<int>(state.range(0));
    runModelIn(state, modelDirectory(n), static_cast<double>(n) * n, solver);
}

void BM_EngineRunDrying250(benchmark::State& state) {
    runModelIn(state, dryingModelDirectory(), 250.0 * 250.0, veldra::engine::SolverKind::Automatic);
}
BENCHMARK(BM_EngineRunDrying250)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);

void BM_EngineRunTransient3Layers(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    runModelIn(state, transientModelDirectory(n), 3.0 * n * n,
               veldra::engine::SolverKind::Automatic);
}
BENCHMARK(BM_EngineRunTransient3Layers)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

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

// The N x N model with a river network and drain lines, and with evapotranspiration: the
// head-dependent terms change each outer iteration, which the multigrid path must take without
// losing its lead.
void BM_EngineRunRiversAndDrains(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    runModelIn(state, modelDirectory(n, Boundaries::riversAndDrains), static_cast<double>(n) * n,
               veldra::engine::SolverKind::Automatic);
}
BENCHMARK(BM_EngineRunRiversAndDrains)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

void BM_EngineRunEvapotranspiration(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    runModelIn(state, modelDirectory(n, Boundaries::evapotranspiration), static_cast<double>(n) * n,
               veldra::engine::SolverKind::Automatic);
}
BENCHMARK(BM_EngineRunEvapotranspiration)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(2);

// The three solvers on the same models: Eigen's incomplete Cholesky CG needs ever more
// iterations as the grid grows; hypre's multigrid (used with several MPI processes) and the
// engine's own aggregation multigrid (one process) hardly more, the latter in about a third of
// the memory.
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
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_EngineRunMultigrid(benchmark::State& state) {
    runModel(state, veldra::engine::SolverKind::MultigridCg);
}
BENCHMARK(BM_EngineRunMultigrid)
    ->Arg(50)
    ->Arg(100)
    ->Arg(250)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write-model") {
        writeModel(argv[2], std::stoi(argv[3]));
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--write-rivers-model") {
        writeModel(argv[2], std::stoi(argv[3]), Boundaries::riversAndDrains);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--write-et-model") {
        writeModel(argv[2], std::stoi(argv[3]), Boundaries::evapotranspiration);
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--write-transient-model") {
        writeTransientModel(argv[2], std::stoi(argv[3]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
