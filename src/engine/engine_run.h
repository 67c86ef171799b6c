#pragma once

#include "engine/linear/linear_solver.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace veldra::engine {

struct EngineOptions {
    std::filesystem::path workingDirectory; // empty: the current directory
    SolverKind solver = SolverKind::Automatic;
};

// Runs a model as `mf2005 NAME` would: `arguments` holds the name file's name (".nam" is
// appended when no file of that exact name exists). Progress and the final status go to `out`,
// problems to `err` (and to the list file once it is known). Returns the exit status: 0 after a
// normal termination, 1 after an input error, a failed run or a failure to converge, 2 for a
// wrong command line.
int runEngine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
              const EngineOptions& options = {});

} // namespace veldra::engine
