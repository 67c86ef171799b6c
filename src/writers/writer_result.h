#pragma once

#include <string>
#include <vector>

namespace veldra {

// What a writer produces: the complete file text, or the problems that keep it from being
// written (each naming the file, layer, period, row or line concerned).
struct WriterResult {
    std::string text;
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
};

// The problems as one message, one per line.
std::string joinProblems(const std::vector<std::string>& problems);

} // namespace veldra
