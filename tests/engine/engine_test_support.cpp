#include "engine/engine_test_support.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

CaseCopy::CaseCopy(const std::string& caseName)
    : reference_(std::filesystem::path(VELDRA_TEST_DATA_DIR) / "engine-cases" / caseName) {
    std::filesystem::copy(reference_ / "mf_pre", pre(), std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(pre())) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    std::filesystem::permissions(pre(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::create_directories(post());
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string CaseCopy::read(const std::filesystem::path& file) const {
    return readText(file);
}

void CaseCopy::write(const std::filesystem::path& file, const std::string& text) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

void CaseCopy::replaceIn(const std::string& inputFile, const std::string& from,
                         const std::string& to) const {
    std::string text = read(pre() / inputFile);
    const auto at = text.find(from);
    if (at == std::string::npos) {
        throw std::logic_error("'" + from + "' not found in " + inputFile);
    }
    text.replace(at, from.size(), to);
    write(pre() / inputFile, text);
}

ProcessResult runVeldraFlow(const std::filesystem::path& directory, const std::string& argument,
                            const std::string& solver, int processes) {
    const auto out = directory / ".veldra-flow.out";
    const auto err = directory / ".veldra-flow.err";
    std::string command = "cd '" + directory.string() + "' && ";
    if (!solver.empty()) {
        command += "VELDRA_FLOW_SOLVER=" + solver + " ";
    }
    if (solver == "hypre") {
        // Under AddressSanitizer, unwind malloc stacks fully: Open MPI's plugins have no frame
        // pointers, and only full stacks let the leak suppressions recognise what MPI keeps.
        command += "ASAN_OPTIONS=\"${ASAN_OPTIONS}:fast_unwind_on_malloc=0\" ";
    }
    if (processes > 1) {
        // Root may start MPI processes only when told so; two processes on a two-core machine
        // need --oversubscribe when other jobs hold cores.
        command += "'" + std::string(VELDRA_MPIEXEC) +
                   "' --allow-run-as-root --oversubscribe -np " + std::to_string(processes) + " ";
    }
    command += "'" + std::string(VELDRA_FLOW_EXECUTABLE) + "' '" + argument + "' > '" +
               out.string() + "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    ProcessResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readText(out);
    result.err = readText(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return result;
}

// Tests of the hypre preconditioner start Open MPI in this process. Its plugins have no frame
// pointers: only full stacks let the leak suppressions recognise what MPI keeps until exit.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

static std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// Rates of the last budget in a list file: "IN STORAGE", "OUT WELLS", "IN TOTAL IN", ...
// Budget lines read "LABEL = volume   LABEL = rate".
std::map<std::string, double> lastBudgetRates(const std::string& text) {
    std::map<std::string, double> rates;
    std::string section;
    for (const auto& line : lines(text)) {
        if (line.find("VOLUMETRIC BUDGET") != std::string::npos) {
            rates.clear();
        } else if (line.find("IN:") != std::string::npos) {
            section = "IN ";
        } else if (line.find("OUT:") != std::string::npos) {
            section = "OUT ";
        }
        const auto first = line.find(" = ");
        const auto second = first == std::string::npos ? first : line.find(" = ", first + 3);
        if (second == std::string::npos) {
            continue;
        }
        std::istringstream volume(line.substr(first + 3, second - first - 3));
        std::string volumeText;
        volume >> volumeText;
        std::string label;
        std::getline(volume, label);
        rates[section + trimmed(label)] = std::stod(line.substr(second + 3));
    }
    return rates;
}
