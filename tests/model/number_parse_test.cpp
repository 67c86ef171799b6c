/*
 * Tests the number readers. parseLeadingDouble and parseLeadingInteger read the longest decimal
 * number at the start of a text after leading blanks, and give 0 when there is none.
 * parseNumberPrefix also reports how many characters it used, and gives no value unless a number
 * starts at the very first character. parseWholeNumber accepts a text only when it is one number
 * and nothing else. The random test holds parseLeadingDouble to strtod in the C locale.
 */
#include "model/number_parse.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// One parseLeadingDouble case: a text and the exact double expected.
struct DoubleCase {
    const char* text;
    double expected;
};

TEST(ParseLeadingDouble, TakesTheLongestLeadingNumber) {
    // An exponent marker without digits is left unread, so "1e" and "1e+" give 1. Hexadecimal,
    // "nan" and "inf" are not read and give 0. Overflow gives HUGE_VAL, and underflow gives 0.
    const DoubleCase cases[] = {
        {"480", 480.0},
        {"  480.0", 480.0},
        {"\t7", 7.0},
        {"2.5e-4", 2.5e-4},
        {"abc", 0.0},
        {"+3", 3.0},
        {" 2e-3 mm", 0.002},
        {"1e", 1.0},
        {"1e+", 1.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"5.", 5.0},
        {"nan", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"infinity", 0.0},
        {"", 0.0},
        {"   ", 0.0},
        {".", 0.0},
        {"-", 0.0},
        {"+-3", 0.0},
        {"--3", 0.0},
        {"e5", 0.0},
        {"3,5", 3.0},
        {"1.2.3", 1.2},
        {"12abc", 12.0},
        {"0x1A", 0.0},
        {"1E3", 1000.0},
        {"-2.592E+06", -2592000.0},
        {"1e400", HUGE_VAL},
        {"1e-400", 0.0},
    };
    for (const DoubleCase& c : cases) {
        EXPECT_EQ(veldra::parseLeadingDouble(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseLeadingDouble, IgnoresTheUsersLocale) {
    // A locale with a decimal comma must not change how "2.5" reads.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    const double value = veldra::parseLeadingDouble("2.5");
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(value, 2.5);
}

// strtod in the C locale reads the longest leading decimal number too; on texts made of the
// characters of decimal numbers (no hexadecimal, no "inf"/"nan") both must agree.
TEST(ParseLeadingDouble, AgreesWithStrtodOnRandomTexts) {
    // Only the characters of decimal numbers and a blank are drawn, so strtod never reads
    // hexadecimal, inf or nan here.
    const std::string alphabet = "0123456789.eE+- ";
    std::mt19937 random(42);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 9);
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        // Lengths from 0 to 9 include the empty text.
        for (int n = length(random); n > 0; --n) {
            text += alphabet[pick(random)];
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        // Both readers must agree on every text, including those where no number is found and
        // strtod returns 0.
        ASSERT_EQ(veldra::parseLeadingDouble(text), expected) << '"' << text << '"';
    }
}

// One parseLeadingInteger case: a text and the long expected.
struct IntegerCase {
    const char* text;
    long expected;
};

TEST(ParseLeadingInteger, TakesTheLeadingDigits) {
    const IntegerCase cases[] = {
        {"480", 480}, {"480.0", 480}, {"  -12 ", -12}, {"+3", 3},  {"abc", 0}, {"2e3", 2},
        {"-0", 0},    {"", 0},        {"+-3", 0},      {"--3", 0}, {"-+3", 0}, {" 7 mm", 7},
    };
    for (const IntegerCase& c : cases) {
        EXPECT_EQ(veldra::parseLeadingInteger(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ParseNumberPrefix, ReportsValueAndLength) {
    struct Case {
        const char* text;
        double value;
        std::size_t length;
    };
    const Case cases[] = {
        {"1e", 1.0, 1}, {"1e+", 1.0, 1},        {".5x", 0.5, 2}, {"-.5", -0.5, 3},
        {"5.", 5.0, 2}, {"2.5e-4 ", 2.5e-4, 6}, {"+3", 3.0, 2},
    };
    for (const Case& c : cases) {
        const auto number = veldra::parseNumberPrefix(c.text);
        ASSERT_TRUE(number.has_value()) << c.text;
        EXPECT_EQ(number->value, c.value) << c.text;
        EXPECT_EQ(number->length, c.length) << c.text;
    }
    // Unlike parseLeadingDouble, a leading blank is not skipped, so " 1" gives no value, and
    // neither does a sign or point without a digit.
    for (const char* text : {"", " 1", ".", "-", "nan", "inf", "e1", "+.e1", "--1"}) {
        EXPECT_FALSE(veldra::parseNumberPrefix(text).has_value()) << '"' << text << '"';
    }
}

TEST(ParseWholeNumber, AcceptsOnlyANumberAndNothingElse) {
    EXPECT_EQ(veldra::parseWholeNumber("30"), 30.0);
    EXPECT_EQ(veldra::parseWholeNumber("1e3"), 1000.0);
    EXPECT_EQ(veldra::parseWholeNumber("-0.25"), -0.25);
    // Blanks on either side, trailing text, a decimal comma, an incomplete exponent and nan or inf
    // are all refused.
    for (const char* text : {"", " 30", "30 ", "30x", "abc", "nan", "inf", "1e", "3,5"}) {
        EXPECT_FALSE(veldra::parseWholeNumber(text).has_value()) << '"' << text << '"';
    }
}

} // namespace
