#pragma once

#include "engine/input/fortran_format.h"
#include "engine/input/model.h"
#include "model/file_output.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veldra::engine {

// Where and how OC saves heads (or drawdowns: the same file form under another name).
struct HeadSaving {
    std::filesystem::path path;
    std::string text = "HEAD"; // what the arrays are, as their headers name them
    bool binary = false;       // no format: MODFLOW's unformatted records, written as a stream
    RealFormat format;
    std::string formatText;
    bool label = false;
};

// When a time step's saved heads belong to it: step and period (one-based) and the times the
// label line shows.
struct HeadTime {
    int step = 0, period = 0;
    double periodTime = 0.0, totalTime = 0.0;
};

// The head file, formatted or binary, written as each time step ends rather than kept to the end of
// the run: the arrays go through a temporary file beside the target, which replaces the target only
// when the run finishes. A run that fails leaves the earlier file as it was. Nothing is created
// before the first saved step.
class HeadFile {
public:
    HeadFile(HeadSaving saving, const DisInput& dis);

    // Appends the given layers (zero-based, ascending; empty: every layer) of `heads`.
    // Returns the first write failure, if any.
    std::optional<std::string> save(const std::vector<double>& heads,
                                    const std::vector<int>& layers, const HeadTime& time);
    // Puts the file in place; the first write failure, if any. Without a saved step the target
    // is left alone.
    std::optional<std::string> finish();

private:
    void flush();
    void appendFormatted(const double* layer, int k, const HeadTime& time);
    void appendBinary(const double* layer, int k, const HeadTime& time);

    HeadSaving saving_;
    int nlay_, nrow_, ncol_;
    std::unique_ptr<TextFileStream> stream_;
    std::string buffer_;
};

} // namespace veldra::engine
