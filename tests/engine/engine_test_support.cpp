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
