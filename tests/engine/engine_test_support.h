#pragma once

#include "support/temp_dir.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A reference model copied to a writable directory: <dir>/mf_pre with the inputs and an empty
// <dir>/mf_post for the list file, as VELDRA lays a project out.
class CaseCopy {
public:
    explicit CaseCopy(const std::string& caseName);

    std::filesystem::path pre() const { return dir_.path() / "mf_pre"; }
    std::filesystem::path post() const { return dir_.path() / "mf_post"; }
    std::filesystem::path reference() const { return reference_; }

    std::string read(const std::filesystem::path& file) const;
    void write(const std::filesystem::path& file, const std::string& text) const;
    // Replaces the first occurrence of `from` in an input file of mf_pre.
    void replaceIn(const std::string& inputFile, const std::string& from,
                   const std::string& to) const;

private:
    TempDir dir_;
    std::filesystem::path reference_;
};

struct ProcessResult {
    int exitStatus = -1;
    std::string out, err;
};

// Runs veldra-flow with one argument in `directory`; `solver` ("eigen", "hypre" or empty) goes
// into VELDRA_FLOW_SOLVER. With `processes` > 1 it runs under mpirun with that many processes.
ProcessResult runVeldraFlow(const std::filesystem::path& directory, const std::string& argument,
                            const std::string& solver = "", int processes = 1);

std::string readText(const std::filesystem::path& file);

std::vector<std::string> lines(const std::string& text);

// Rates of the last budget in a list file: "IN STORAGE", "OUT WELLS", "IN TOTAL IN", ...
std::map<std::string, double> lastBudgetRates(const std::string& text);
