#pragma once

#include <string>

namespace veldra {

// Reads a whole file into `content` in one piece. On failure returns false and sets `error`
// to a message naming the path and the system's reason; `content` is then unchanged.
bool readWholeFile(const std::string& path, std::string& content, std::string& error);

// The same, for callers that word their own message: returns 0, or the errno of the failure
// (EISDIR for a directory, ENOENT for an empty path).
int readWholeFileOrErrno(const std::string& path, std::string& content);

} // namespace veldra
