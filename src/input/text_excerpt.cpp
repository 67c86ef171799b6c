/*
 * Shortens text quoted in messages to kExcerptLength bytes plus an ellipsis, moving the cut back
 * so it never splits a UTF-8 character.
 */
#include "input/text_excerpt.h"

namespace veldra {

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string excerpt(std::string_view text) {
    if (text.size() <= kExcerptLength) {
        return std::string(text);
    }
    std::size_t length = kExcerptLength;
    // text[length] is the first byte dropped; while it continues a character, the cut steps left
    // until it sits before that character's lead byte.
    while (length > 0 && isContinuationByte(text[length])) {
        --length;
    }
    return std::string(text.substr(0, length)) + "...";
}

} // namespace veldra
