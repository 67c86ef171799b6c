// The binary file checker the reference cases use: it names the first record that differs.
#include "engine/binary_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the value's raw bytes in host byte order, so the field width is sizeof(T): 4 bytes for
// int32_t and for float.
template <class T> void append(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

// A 2 x 3 head record of layer `layer` with `values`.
std::string headRecord(int layer, const std::vector<float>& values) {
    std::string out;
    // The head header follows MODFLOW's layout: time step 1, period 2, period time 10, total time
    // 20, then a 16-character text.
    append<std::int32_t>(out, 1);
    append<std::int32_t>(out, 2);
    append(out, 10.0F);
    append(out, 20.0F);
    out += "            HEAD";
    // NCOL 3 and NROW 2 give 6 cells, so `values` must hold 6 floats, as layer1 and layer2 do.
    append<std::int32_t>(out, 3);
    append<std::int32_t>(out, 2);
    append<std::int32_t>(out, layer);
    for (const float value : values) {
        append(out, value);
    }
    return out;
}

// A compact CONSTANT HEAD record (IMETH 2) of a 3 x 2 x 1 grid listing `cells` with `flows`.
std::string constantHeadRecord(const std::vector<int>& cells, const std::vector<float>& flows) {
    std::string out;
    // The compact budget header is step, period, text, NCOL 3, NROW 2, then a negative NLAY that
    // marks the compact form, followed by IMETH 2 and three floats.
    append<std::int32_t>(out, 1);
    append<std::int32_t>(out, 1);
    out += "   CONSTANT HEAD";
    append<std::int32_t>(out, 3);
    append<std::int32_t>(out, 2);
    append<std::int32_t>(out, -1);
    append<std::int32_t>(out, 2);
    append(out, 1.0F);
    append(out, 1.0F);
    append(out, 1.0F);
    // IMETH 2 writes a count, then one cell number and flow pair per entry, so `flows` needs at
    // least as many entries as `cells`.
    append<std::int32_t>(out, static_cast<std::int32_t>(cells.size()));
    for (std::size_t n = 0; n < cells.size(); ++n) {
        append<std::int32_t>(out, cells[n]);
        append(out, flows[n]);
    }
    return out;
}

const std::vector<float> layer1{10.0F, 11.0F, 12.0F, 13.0F, -9999.0F, 15.0F};
const std::vector<float> layer2{5.0F, 5.5F, 6.0F, 6.5F, 7.0F, 7.5F};

TEST(BinaryFileChecker, HeadFilesAgreeToTheFourthDigit) {
    const std::string expected = headRecord(1, layer1) + headRecord(2, layer2);
    std::vector<float> close = layer2;
    // 6.5004 differs from 6.5 only after the fourth digit, so the files still agree.
    close[3] = 6.5004F;
    EXPECT_TRUE(headFilesAgree(headRecord(1, layer1) + headRecord(2, close), expected));
}

TEST(BinaryFileChecker, NamesTheFirstHeadRecordThatDiffers) {
    const std::string expected = headRecord(1, layer1) + headRecord(2, layer2);
    std::vector<float> changed = layer2;
    // 6.51 differs in the third digit, so the report names record 2 and cell 4 (index 3, counted
    // from one).
    changed[3] = 6.51F;
    const auto result = headFilesAgree(headRecord(1, layer1) + headRecord(2, changed), expected);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("record 2"), std::string::npos)
        << result.message();
    EXPECT_NE(std::string(result.message()).find("cell 4"), std::string::npos) << result.message();

    std::vector<float> marker = layer1;
    marker[4] = -9998.9F; // HNOFLO must be exact
    EXPECT_FALSE(headFilesAgree(headRecord(1, marker) + headRecord(2, layer2), expected));
    // Only the layer number differs here.
    EXPECT_FALSE(headFilesAgree(headRecord(2, layer1) + headRecord(2, layer2), expected));
    EXPECT_FALSE(headFilesAgree(headRecord(1, layer1), expected));
}

TEST(BinaryFileChecker, ATruncatedFileIsNamedByItsOffset) {
    const std::string whole = headRecord(1, layer1);
    // Cutting 2 bytes leaves half of the last float, which the checker reports by byte offset.
    const auto result = headFilesAgree(whole.substr(0, whole.size() - 2), whole);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("byte"), std::string::npos) << result.message();
}

TEST(BinaryFileChecker, BudgetFlowsAgreeWithinATenThousandthOfTheLargest) {
    const std::string expected = constantHeadRecord({1, 4}, {100.0F, -2.0F});
    // The largest flow is 100, so the limit is 0.01: -2.009 is 0.009 off and passes, while -2.02
    // is 0.02 off and fails.
    EXPECT_TRUE(budgetFilesAgree(constantHeadRecord({1, 4}, {100.0F, -2.009F}), expected));
    const auto result = budgetFilesAgree(constantHeadRecord({1, 4}, {100.0F, -2.02F}), expected);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find("record 1"), std::string::npos)
        << result.message();
    // Same flows, but the second cell number differs.
    EXPECT_FALSE(budgetFilesAgree(constantHeadRecord({1, 5}, {100.0F, -2.0F}), expected));
    EXPECT_FALSE(budgetFilesAgree(constantHeadRecord({1}, {100.0F}), expected));
}

} // namespace
