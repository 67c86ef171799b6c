#pragma once

#include "engine/input/text_file.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace veldra::engine {

// Reads MODFLOW arrays: a control line (CONSTANT, INTERNAL, EXTERNAL or OPEN/CLOSE, keywords in
// any case) followed by the values in free or fixed Fortran format, each model row starting on
// a new line. Values are multiplied by the control line's constant unless it is 0.
class ArrayReader {
public:
    // `dataFiles` maps the units of the name file's DATA lines to their file names, which are
    // resolved against `workingDirectory` like every other input file.
    ArrayReader(std::filesystem::path workingDirectory, std::map<int, std::string> dataFiles);
    ~ArrayReader();

    // A rows x cols array, row by row. A 1-D array is one row.
    std::vector<double> readReals(TextFile& in, int rows, int cols, const std::string& what);
    // The same in single precision, as MODFLOW keeps its arrays; a value beyond single
    // precision's range is an error naming the array and the cell.
    std::vector<float> readSingles(TextFile& in, int rows, int cols, const std::string& what);
    std::vector<int> readIntegers(TextFile& in, int rows, int cols, const std::string& what);

private:
    struct Source;
    template <typename T>
    std::vector<T> read(TextFile& in, int rows, int cols, const std::string& what);
    TextFile& externalUnit(const TextFile& in, int unit);

    std::filesystem::path workingDirectory_;
    std::map<int, std::string> dataFiles_;
    std::map<int, std::unique_ptr<TextFile>> openUnits_;
};

} // namespace veldra::engine
