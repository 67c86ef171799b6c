#pragma once

#include "engine/input/text_file.h"
#include "input/text_excerpt.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldra::engine {

// Walks the fields of one line: separated by blanks, tabs or commas; a field in single quotes
// may contain blanks (the quotes are removed).
class FieldScanner {
public:
    explicit FieldScanner(std::string_view line) : line_(line) {}
    std::optional<std::string_view> next();

private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

std::vector<std::string_view> splitFields(std::string_view line);

// Fortran numbers: optional sign, D or E exponent, "5." and ".5".
std::optional<double> parseFortranReal(std::string_view field);
std::optional<long> parseFortranInteger(std::string_view field);

// Upper-case copy, for keywords that Fortran reads case-insensitively.
std::string upperCase(std::string_view text);

// Reads `count` list-directed values starting on a new line and continuing over as many lines as
// needed; text after the last value on its line is ignored. "r*v" repeats v r times. `take` gets
// each field and its index. Fails with "too few values" at the end of the file.
template <typename Take>
void readFreeFields(TextFile& in, std::size_t count, std::string_view what, Take&& take) {
    std::size_t index = 0;
    while (index < count) {
        if (in.atEnd()) {
            in.fail("too few values for " + std::string(what) + ": expected " +
                    std::to_string(count) + ", found " + std::to_string(index));
        }
        FieldScanner fields(in.nextLine(what));
        while (index < count) {
            const auto field = fields.next();
            if (!field) {
                break;
            }
            const std::size_t star = field->find('*');
            if (star == std::string_view::npos) {
                take(*field, index++);
                continue;
            }
            const auto repeat = parseFortranInteger(field->substr(0, star));
            if (!repeat || *repeat < 1) {
                in.fail("unreadable value '" + excerpt(*field) + "' in " + std::string(what));
            }
            for (long r = 0; r < *repeat && index < count; ++r) {
                take(field->substr(star + 1), index++);
            }
        }
    }
}

std::vector<double> readFreeReals(TextFile& in, std::size_t count, std::string_view what);
std::vector<int> readFreeIntegers(TextFile& in, std::size_t count, std::string_view what);

// The fields of the next line; fails when it has fewer than `minimum` of them.
std::vector<std::string_view> nextLineFields(TextFile& in, std::string_view what,
                                             std::size_t minimum);

// Converts one field or fails naming it.
double realField(const TextFile& in, std::string_view field, std::string_view what);
int integerField(const TextFile& in, std::string_view field, std::string_view what);

} // namespace veldra::engine
