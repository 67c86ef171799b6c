/*
 * Checks the four typed PCG solver fields and, only when every one passes, joins them into the
 * two-line PCG file text. fieldProblem turns each field into one message or none, and checkField
 * adds that message to the result. All four fields are checked before the result is returned, so
 * one message lists every bad field. Blanks and tabs around a number are ignored while checking,
 * but the file receives each field exactly as typed.
 */
#include "writers/pcg_file_writer.h"

#include "input/text_excerpt.h"
#include "model/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace veldra {

namespace {

// True for an empty text as well, since find_first_not_of then finds nothing.
bool holdsOnlyBlanks(std::string_view text) {
    return text.find_first_not_of(" \t") == std::string_view::npos;
}

bool holdsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Trims spaces and tabs from both ends, e.g. "  12\t" gives first 2 and last 3, so substr(2, 2) is
// "12"; an all-blank text gives an empty view.
std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The field holds one number that MODFLOW can read: nothing when it does, else the problem.
std::optional<std::string> fieldProblem(std::string_view label, std::string_view text,
                                        bool wholeNumber) {
    const std::string field = "\"" + std::string(label) + "\"";
    // The line-break test comes first because "\n" is not blank here, so without it a bare line
    // break would reach the number parse.
    if (holdsLineBreak(text)) {
        return field + " holds a line break: type one number";
    }
    if (holdsOnlyBlanks(text)) {
        return field + " is empty: MODFLOW needs a number";
    }
    // Not empty here, since the blank test above returned, so typed.front() always has a character
    // to read.
    const std::string_view typed = withoutBlanks(text);
    if (wholeNumber) {
        long whole = 0;
        // from_chars rejects a leading '+', so one is skipped: "+5" parses as 5. The end-pointer
        // test rejects trailing text such as "5x" or "5.0", and "0" or "-3" fail the range test.
        const auto parsed = std::from_chars(typed.data() + (typed.front() == '+'),
                                            typed.data() + typed.size(), whole);
        if (parsed.ec != std::errc() || parsed.ptr != typed.data() + typed.size() || whole < 1 ||
            whole > std::numeric_limits<int>::max()) {
            return field + " is \"" + excerpt(typed) + "\": it must be a positive whole number";
        }
        return std::nullopt;
    }
    const auto number = parseWholeNumber(typed);
    // Zero, negatives, infinities and NaN all fail; the negated comparison also rejects NaN.
    if (!number || !std::isfinite(*number) || !(*number > 0.0)) {
        return field + " is \"" + excerpt(typed) + "\": it must be a positive number";
    }
    return std::nullopt;
}

void checkField(std::string_view label, std::string_view text, bool wholeNumber,
                std::vector<std::string>& problems) {
    if (auto problem = fieldProblem(label, text, wholeNumber)) {
        problems.push_back(std::move(*problem));
    }
}

} // namespace

// Example: "50", "30", "0.001" and "0.01" give "50 30  1" and "0.001 0.01 1 1 1 2 1".
WriterResult buildPcgFile(const PcgSettings& settings) {
    WriterResult result;
    checkField("Max. number of outer iterations", settings.outerIterations, true, result.problems);
    checkField("Number of inner iterations", settings.innerIterations, true, result.problems);
    checkField("Head change criterion", settings.headChangeCriterion, false, result.problems);
    checkField("Residual criterion", settings.residualCriterion, false, result.problems);
    if (!result.ok()) {
        return result;
    }
    result.text = settings.outerIterations + " " + settings.innerIterations + "  1\n" +
                  settings.headChangeCriterion + " " + settings.residualCriterion + " 1 1 1 2 1\n";
    return result;
}

} // namespace veldra
