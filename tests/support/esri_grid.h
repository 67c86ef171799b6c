#pragma once

#include <string>

// The text of a small ESRI ASCII grid in the standard header layout: corner (0, 0), cells of
// 100, NODATA -9999, followed by `values` as given.
inline std::string esriGrid(int rows, int columns, const std::string& values) {
    return "ncols         " + std::to_string(columns) + "\nnrows         " + std::to_string(rows) +
           "\nxllcorner     0\nyllcorner     0\ncellsize      100\nNODATA_value  -9999\n" + values;
}

// The same for the 2 rows x 3 columns the page tests use.
inline std::string esriGrid(const std::string& values) {
    return esriGrid(2, 3, values);
}
