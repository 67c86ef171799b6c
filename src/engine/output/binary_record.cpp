/*
 * Appends raw values and fixed-width labels to a byte string for unformatted records.
 */
#include "engine/output/binary_record.h"

#include <cstring>

namespace veldra::engine {

namespace {

template <class T> void appendBytes(std::string& out, T value) {
    char bytes[sizeof(T)];
    // The bytes are copied as the machine holds them, so the output follows its byte order.
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

} // namespace

void appendInt32(std::string& out, std::int32_t value) {
    appendBytes(out, value);
}

void appendReal32(std::string& out, double value) {
    appendBytes(out, static_cast<float>(value));
}

void appendText16(std::string& out, std::string_view text) {
    // Text longer than 16 keeps its first 16 characters; shorter text is padded on the left, so
    // "HEAD" gets 12 spaces.
    constexpr std::size_t width = 16;
    const std::string_view kept = text.substr(0, width);
    out.append(width - kept.size(), ' ');
    out.append(kept);
}

} // namespace veldra::engine
