#pragma once

#include <stdexcept>
#include <string>

namespace veldra::engine {

// A problem with the model input: names the file, the line (0 when no single line is to blame)
// and what is wrong. Reading stops at the first one.
class InputError : public std::runtime_error {
public:
    InputError(const std::string& file, int line, const std::string& problem)
        : std::runtime_error(describe(file, line, problem)), file_(file), line_(line) {}

    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    static std::string describe(const std::string& file, int line, const std::string& problem) {
        if (line > 0) {
            return file + ", line " + std::to_string(line) + ": " + problem;
        }
        return file + ": " + problem;
    }

    std::string file_;
    int line_;
};

} // namespace veldra::engine
