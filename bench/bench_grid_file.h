#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// Writes a square ESRI ASCII grid of `side` x `side` cells of 25 m at (500000, 5200000) into the
// temporary directory under `name`, unless it is there already. The values come from
// `writeValue(out, row, column)`, which prints one value and its separator. The file is written
// in pieces, so that making it does not raise the peak memory a benchmark measures later.
template <typename WriteValue>
std::filesystem::path benchGridFile(const std::string& name, int side, WriteValue writeValue) {
    const auto path = std::filesystem::temp_directory_path() / name;
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::FILE* out = std::fopen(path.c_str(), "w");
    std::fprintf(out,
                 "ncols         %d\nnrows         %d\nxllcorner     500000\n"
                 "yllcorner     5200000\ncellsize      25\nNODATA_value  -9999\n",
                 side, side);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            writeValue(out, row, column);
        }
        std::fputc('\n', out);
    }
    std::fclose(out);
    return path;
}
