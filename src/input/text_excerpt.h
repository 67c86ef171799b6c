#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veldra {

// How many characters of an offending line or value a message quotes at most.
inline constexpr std::size_t kExcerptLength = 80;

// `text` as a message quotes it: whole when short, otherwise its first kExcerptLength bytes (cut
// before a partial UTF-8 character) followed by "...", so that a line of megabytes never ends
// up whole in a message.
std::string excerpt(std::string_view text);

} // namespace veldra
