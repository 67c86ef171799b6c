#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace veldra {

// The structure file: the number of layer surfaces and " EG", the surface paths in list
// order, then a fixed block of eleven lines that every model shares.
std::string buildStructureText(const std::vector<std::string>& surfacePaths);

// Where the structure file goes: the chosen path with ".prj" appended (an extension the user
// typed is kept, never replaced).
std::filesystem::path structureFilePath(const std::filesystem::path& chosen);

} // namespace veldra
