// List input as the head-dependent boundary packages give it: a river-like layout with three
// values per line, on a grid of 2 layers, 3 rows and 4 columns with two stress periods.
#include "engine/input/input_error.h"
#include "engine/input/list_reader.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace veldra::engine;

// Package name, the word for one entry used in messages, the names of the maximum count and budget
// unit, and the names of the three values after layer, row and column on each line.
const ListLayout riverLayout{"RIV", "reach", "MXACTR", "IRIVCB", {"Stage", "Cond", "Rbot"}};

// The two stress periods set how many ITMP records the reader expects, which is what the endOfFile
// case relies on.
DisInput grid() {
    DisInput dis;
    dis.nlay = 2;
    dis.nrow = 3;
    dis.ncol = 4;
    dis.nper = 2;
    return dis;
}

// The TempDir is local, so the whole package is read before the directory goes away.
ListInput readText(const std::string& text) {
    TempDir dir;
    TextFile in(dir.write("model.riv", text), "model.riv");
    return readListPackage(in, grid(), riverLayout);
}

TEST(ListReader, ReadsEntriesAndReusesTheListWhenItmpIsNegative) {
    const ListInput input =
        readText("# rivers\n3 40 AUX IFACE NOPRINT\n2 0\n1 1 1 10.5 200 9.0 ignored\n"
                 "2,3,4, 11, 1e2, 10\n-1\n");
    EXPECT_EQ(input.maximum, 3);
    EXPECT_EQ(input.budgetUnit, 40);
    ASSERT_EQ(input.periods.size(), 2u);
    const StressList& list = *input.periods[0];
    ASSERT_EQ(list.size(), 2u);
    // The input cell 2,3,4 is kept zero-based as layer 1, row 2, column 3.
    EXPECT_EQ(list.cells[1].layer, 1);
    EXPECT_EQ(list.cells[1].row, 2);
    EXPECT_EQ(list.cells[1].col, 3);
    EXPECT_EQ(list.value(0, 0), 10.5);
    EXPECT_EQ(list.value(1, 1), 100.0);
    EXPECT_EQ(list.value(1, 2), 10.0);
    // ITMP -1 makes period 2 share period 1's list object rather than hold a copy.
    EXPECT_EQ(input.periods[1], input.periods[0]);
}

TEST(ListReader, EmptyListEndsThePreviousOne) {
    const ListInput input = readText("3 0\n1\n1 1 1 10 1 9\n0\n");
    EXPECT_EQ(input.periods[0]->size(), 1u);
    // ITMP 0 gives period 2 an empty list instead of reusing period 1's.
    EXPECT_EQ(input.periods[1]->size(), 0u);
}

struct BadList {
    const char* name;
    const char* text;
    const char* message;
};

const BadList badLists[] = {
    {"moreThanMxact", "1 0\n2\n",
     "model.riv, line 2: ITMP of stress period 1 is 2, more than MXACTR (1)"},
    {"outsideTheGrid", "3 0\n1\n1 4 1 10 1 9\n",
     "model.riv, line 3: the reach at layer 1, row 4, column 1 lies outside the grid"},
    {"layerZero", "3 0\n1\n0 1 1 10 1 9\n", "model.riv, line 3: the reach at layer 0, row 1"},
    {"missingValue", "3 0\n1\n1 1 1 10 1\n", "model.riv, line 3"},
    {"nonNumericValue", "3 0\n1\n1 1 1 10 abc 9\n", "model.riv, line 3: 'abc'"},
    {"endOfFile", "3 0\n1\n1 1 1 10 1 9\n",
     "model.riv, line 3: unexpected end of file while reading ITMP NP of stress period 2"},
    {"parameters", "PARAMETER 2\n3 0\n", "model.riv, line 1: RIV parameters are not supported"},
};

class ListReaderErrors : public testing::TestWithParam<BadList> {};

TEST_P(ListReaderErrors, NameFileLineAndValue) {
    try {
        readText(GetParam().text);
        FAIL() << "no error";
    } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, ListReaderErrors, testing::ValuesIn(badLists),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
