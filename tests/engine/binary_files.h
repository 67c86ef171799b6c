#pragma once

// Reads MODFLOW-2005's binary head and cell-by-cell budget files (stream access, no record
// markers) and compares two of them record by record, naming the first record that differs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct HeadRecord {
    int step = 0, period = 0;
    float periodTime = 0.0F, totalTime = 0.0F;
    std::string text;
    int ncol = 0, nrow = 0, layer = 0;
    std::vector<float> values;

    std::string describe() const;
};

// One term of a budget file. `method` 0 is the full 3-D form (no time record); the compact
// methods 1-5 keep the values as written: `values` the array (1, 4), or the values per column
// (3, with `layers`); `cells`/`values` the list (2, 5).
struct BudgetRecord {
    int step = 0, period = 0;
    std::string text;
    int ncol = 0, nrow = 0, nlay = 0; // nlay as written: negative in compact form
    int method = 0;
    float stepLength = 0.0F, periodTime = 0.0F, totalTime = 0.0F;
    int valuesPerEntry = 0; // method 5: NAUX + 1
    std::vector<int> layers, cells;
    std::vector<float> values;

    std::string describe() const;
    // The flows of every cell (added up where a list names a cell twice).
    std::vector<float> cellFlows() const;
};

// Read a whole file; a truncated or malformed file is a test failure naming the byte offset.
std::vector<HeadRecord> readHeadRecords(const std::string& bytes);
std::vector<BudgetRecord> readBudgetRecords(const std::string& bytes);

// Headers identical (times to single-precision rounding), values within one unit of the 4th
// significant digit, HNOFLO/HDRY markers (magnitude >= 1e19 or -9999) exact.
testing::AssertionResult headFilesAgree(const std::string& actual, const std::string& expected);
// The same records in the same order with the same texts, sizes, methods and list lengths;
// flows within 1e-4 of the largest flow of their record (3e-4 for storage, the difference of two
// single-precision heads).
testing::AssertionResult budgetFilesAgree(const std::string& actual, const std::string& expected);
