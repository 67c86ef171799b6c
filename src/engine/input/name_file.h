#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace veldra::engine {

// One line of a name file: FTYPE UNIT FNAME [STATUS].
struct NameFileEntry {
    std::string type; // upper case
    int unit = 0;
    std::string fileName;
    int line = 0;
};

struct NameFile {
    std::string displayName;
    std::vector<NameFileEntry> entries;

    const NameFileEntry* find(const std::string& type) const;
    std::optional<std::string> fileForUnit(int unit) const;
    std::map<int, std::string> dataFiles() const;
};

// The name file a command-line argument means, relative to `directory`: the argument itself
// when such a file exists, otherwise the argument with ".nam" appended.
std::string nameFileName(const std::filesystem::path& directory, const std::string& argument);

// Reads a name file; throws InputError for a missing file, a malformed line, a duplicate unit or
// a file type not among `supportedTypes` (upper case).
NameFile readNameFile(const std::filesystem::path& path, const std::string& displayName,
                      const std::set<std::string>& supportedTypes);

} // namespace veldra::engine
