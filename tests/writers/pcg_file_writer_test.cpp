/*
 * Checks buildPcgFile, which writes the four solver fields of PcgSettings into a two-line file
 * with fixed values around them. Accepted fields are copied exactly as typed, blanks and signs
 * included. A field that MODFLOW could not read is refused, which leaves no text and one problem
 * naming that field.
 */
#include "writers/pcg_file_writer.h"

#include <gtest/gtest.h>

namespace {

struct PcgCase {
    const char* name;
    veldra::PcgSettings settings;
    const char* expected;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const PcgCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PcgFileText : public testing::TestWithParam<PcgCase> {};

TEST_P(PcgFileText, WritesTheFieldsAsTypedAroundTheFixedSettings) {
    const veldra::WriterResult result = veldra::buildPcgFile(GetParam().settings);
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, GetParam().expected);
}

// The settings are, in order, outer iterations, inner iterations, head change and residual; the
// first two open line one and the last two open line two. In BlanksAroundKept the values " 50 "
// and "+30" appear unchanged, so the writer checks fields but does not rewrite them.
INSTANTIATE_TEST_SUITE_P(
    Fields, PcgFileText,
    testing::Values(
        PcgCase{"Typical", {"100", "30", "0.001", "0.01"}, "100 30  1\n0.001 0.01 1 1 1 2 1\n"},
        PcgCase{"Demo", {"100", "30", "0.0001", "0.001"}, "100 30  1\n0.0001 0.001 1 1 1 2 1\n"},
        PcgCase{"FiftyThirty", {"50", "30", "1e-3", "1E-2"}, "50 30  1\n1e-3 1E-2 1 1 1 2 1\n"},
        PcgCase{"BlanksAroundKept",
                {" 50 ", "+30", " 0.001", "1e-2 "},
                " 50  +30  1\n 0.001 1e-2  1 1 1 2 1\n"}),
    [](const testing::TestParamInfo<PcgCase>& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    veldra::PcgSettings settings;
    const char* namedField;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const RefusedCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class PcgFileRefused : public testing::TestWithParam<RefusedCase> {};

// Exactly one problem is expected because each case has only one bad field.
TEST_P(PcgFileRefused, NamesTheFieldAndWritesNothing) {
    const veldra::WriterResult result = veldra::buildPcgFile(GetParam().settings);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.text.empty());
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_NE(result.problems[0].find(GetParam().namedField), std::string::npos)
        << result.problems[0];
}

// Iteration counts must be positive whole numbers that fit an int, so 0, -5, 2.5 and 3000000000
// fail. Criteria must be a single positive finite number written with a point, so a comma, a
// second number, zero, a minus sign, values that overflow or underflow a double, inf and nan all
// fail. Fields that are empty, blank or contain a line break are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Fields, PcgFileRefused,
    testing::Values(
        RefusedCase{"EmptyOuter", {"", "30", "0.001", "0.01"}, "Max. number of outer iterations"},
        RefusedCase{"BlankInner", {"100", "  ", "0.001", "0.01"}, "Number of inner iterations"},
        RefusedCase{
            "LineBreakInHeadChange", {"100", "30", "0.001\n5", "0.01"}, "Head change criterion"},
        RefusedCase{
            "CarriageReturnInResidual", {"100", "30", "0.001", "0.01\r"}, "Residual criterion"},
        // MODFLOW stops while reading a file with such values: they are refused before writing.
        RefusedCase{"LettersInOuter", {"abc", "30", "0.001", "0.01"}, "positive whole number"},
        RefusedCase{"ZeroOuter", {"0", "30", "0.001", "0.01"}, "outer iterations"},
        RefusedCase{"NegativeInner", {"100", "-5", "0.001", "0.01"}, "inner iterations"},
        RefusedCase{"FractionalInner", {"100", "2.5", "0.001", "0.01"}, "inner iterations"},
        RefusedCase{"InnerBeyondInt", {"100", "3000000000", "0.001", "0.01"}, "inner iterations"},
        RefusedCase{"DecimalComma", {"100", "30", "0,001", "0.01"}, "Head change criterion"},
        RefusedCase{"TwoNumbers", {"100", "30", "0.001", "0.01 5"}, "positive number"},
        RefusedCase{"ZeroCriterion", {"100", "30", "0", "0.01"}, "Head change criterion"},
        RefusedCase{"NegativeCriterion", {"100", "30", "0.001", "-0.01"}, "Residual criterion"},
        RefusedCase{"OverflowingCriterion", {"100", "30", "1e999", "0.01"}, "Head change"},
        RefusedCase{"UnderflowingCriterion", {"100", "30", "0.001", "1e-999"}, "Residual"},
        RefusedCase{"InfinityCriterion", {"100", "30", "inf", "0.01"}, "Head change"},
        RefusedCase{"NanCriterion", {"100", "30", "0.001", "nan"}, "Residual criterion"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(PcgFileRefusedAll, ListsEveryEmptyField) {
    // Settings with every field empty give one problem for each of the four fields, so the checks
    // carry on past the first failure.
    const veldra::WriterResult result = veldra::buildPcgFile({});
    EXPECT_EQ(result.problems.size(), 4u);
}

} // namespace
