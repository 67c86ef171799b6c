#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veldra {

// Writes `text` to `target` without ever leaving a half-written file: the text goes to a new
// temporary file beside the target, which then replaces the target in one rename. On failure
// the earlier file is untouched and the result is a message naming the path and the reason.
std::optional<std::string> writeTextFile(const std::filesystem::path& target,
                                         std::string_view text);

} // namespace veldra
