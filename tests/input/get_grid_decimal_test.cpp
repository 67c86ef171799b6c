#include "input/get_grid.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// A plain decimal with `digits` significant digits, `decimals` of them after the point.
std::string randomDecimal(std::mt19937_64& random, int digits, int decimals) {
    std::uniform_int_distribution<int> digit(0, 9);
    std::string text = random() % 2 == 0 ? "" : "-";
    for (int d = 0; d < digits; ++d) {
        if (d == digits - decimals) {
            text += d == 0 ? "0." : ".";
        }
        text += static_cast<char>('0' + digit(random));
    }
    return text;
}

// The reader converts plain decimals of up to 15 digits on a fast path of its own. Every value
// must come out as the correctly rounded double, exactly what strtod gives, across the digit
// and decimal counts that take the fast path and those just beyond it.
TEST(GridDecimalValues, EqualStrtodBitForBit) {
    std::mt19937_64 random(20261216);
    std::vector<std::string> tokens;
    for (int digits = 1; digits <= 17; ++digits) {
        for (int decimals = 0; decimals <= digits; ++decimals) {
            for (int sample = 0; sample < 40; ++sample) {
                tokens.push_back(randomDecimal(random, digits, decimals));
            }
        }
    }
    std::string text = "ncols " + std::to_string(tokens.size()) +
                       "\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n";
    for (const std::string& token : tokens) {
        text += token + ' ';
    }
    TempDir dir;
    getGRID grid;
    ASSERT_TRUE(grid.readFile(dir.write("decimals.asc", text))) << grid.error;
    ASSERT_EQ(grid.points.size(), tokens.size());
    int wrong = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const double expected = std::strtod(tokens[i].c_str(), nullptr);
        if (grid.points[i] != expected && wrong++ < 10) {
            ADD_FAILURE() << tokens[i] << " read as " << grid.points[i] << ", strtod gives "
                          << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
