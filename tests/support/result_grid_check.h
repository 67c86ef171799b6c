#pragma once

// Compares a result grid of the transfer with a reference grid of the time when the head file's
// lines were copied into the grids unchanged (fixed fields, NODATA -9999). Header-only, for
// core and GUI tests alike.

#include "input/get_grid.h"
#include "model/head_markers.h"
#include "model/number_format.h"
#include "results/transfer2gis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace veldra::test {

inline std::vector<std::string> headerLinesOf(const std::filesystem::path& grid) {
    std::ifstream in(grid);
    std::vector<std::string> lines;
    std::string line;
    for (int n = 0; n < 6 && std::getline(in, line); ++n) {
        lines.push_back(line);
    }
    return lines;
}

// Whether two heads agree to within `units` units of the fourth significant digit of
// `expected` (0: equal).
inline bool agreesToFourDigits(double actual, double expected, double units) {
    if (actual == expected) {
        return true;
    }
    if (expected == 0.0) {
        return std::fabs(actual) < 1e-3 * units;
    }
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 3);
    return std::fabs(actual - expected) <= units * unit * (1 + 1e-9);
}

// `actual` has the header lines of `reference` (its NODATA line declares the transfer's NODATA
// value instead), the same number of values, NODATA where the reference holds HNOFLO, and every
// other value within `units` units of the fourth significant digit of the reference's.
inline void expectMatchesReferenceGrid(const std::filesystem::path& actual,
                                       const std::filesystem::path& reference, double units) {
    SCOPED_TRACE(actual.string() + " against " + reference.string());
    const auto actualHeader = headerLinesOf(actual);
    const auto referenceHeader = headerLinesOf(reference);
    ASSERT_EQ(actualHeader.size(), 6u);
    ASSERT_EQ(referenceHeader.size(), 6u);
    for (std::size_t line = 0; line < 5; ++line) {
        EXPECT_EQ(actualHeader[line], referenceHeader[line]) << "header line " << line + 1;
    }
    EXPECT_EQ(actualHeader[5], "NODATA_value  " + formatG(transferResults::kNoDataValue));

    getGRID got;
    getGRID want;
    ASSERT_TRUE(got.readFile(actual.string())) << got.error;
    ASSERT_TRUE(want.readFile(reference.string())) << want.error;
    ASSERT_EQ(got.points.size(), want.points.size());
    int mismatches = 0;
    for (std::size_t cell = 0; cell < want.points.size(); ++cell) {
        const double expected = want.points[cell] == kInactiveCellHead
                                    ? transferResults::kNoDataValue
                                    : want.points[cell];
        if (!agreesToFourDigits(got.points[cell], expected, units) && ++mismatches <= 5) {
            ADD_FAILURE() << "cell " << cell << " (row " << cell / want.ncols + 1 << ", column "
                          << cell % want.ncols + 1 << "): " << got.points[cell] << " instead of "
                          << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace veldra::test
