#include "model/number_format.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace veldra {

namespace {
constexpr int kSignificantDigits = 6;
}

void appendG(std::string& out, double value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, kSignificantDigits);
    out.append(buffer.data(), result.ptr);
}

std::string formatG(double value) {
    std::string text;
    appendG(text, value);
    return text;
}

void appendInteger(std::string& out, long value) {
    std::array<char, 24> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

std::string formatInteger(long value) {
    std::string text;
    appendInteger(text, value);
    return text;
}

std::string formatExact(double value) {
    std::string text = formatG(value);
    double readBack = 0.0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), readBack);
    if (parsed.ec == std::errc() && readBack == value) {
        return text;
    }
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace veldra
