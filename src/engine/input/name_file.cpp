/*
 * Reads name files and answers lookups on them. readNameFile turns each line that is neither blank
 * nor a '#' comment into an entry of upper-case type, unit, file name and line number. It rejects
 * short lines, unsupported types, units that are not positive integers and units used twice. The
 * lookups then scan the entries in file order.
 */
#include "engine/input/name_file.h"

#include "engine/input/free_format.h"
#include "engine/input/text_file.h"

namespace veldra::engine {

// A linear scan that returns the first entry of the type when several share it. The pointer stays
// valid only while entries is not modified.
const NameFileEntry* NameFile::find(const std::string& type) const {
    for (const auto& entry : entries) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

// readNameFile keeps units unique, so at most one entry can match.
std::optional<std::string> NameFile::fileForUnit(int unit) const {
    for (const auto& entry : entries) {
        if (entry.unit == unit) {
            return entry.fileName;
        }
    }
    return std::nullopt;
}

// The map orders DATA files by unit number.
std::map<int, std::string> NameFile::dataFiles() const {
    std::map<int, std::string> files;
    for (const auto& entry : entries) {
        if (entry.type == "DATA") {
            files.emplace(entry.unit, entry.fileName);
        }
    }
    return files;
}

// The error_code overload makes a missing or unreadable path give false instead of throwing, and
// that false selects the ".nam" fallback. Example: "run" with no file named "run" gives "run.nam".
std::string nameFileName(const std::filesystem::path& directory, const std::string& argument) {
    std::error_code error;
    if (std::filesystem::is_regular_file(directory / argument, error)) {
        return argument;
    }
    return argument + ".nam";
}

NameFile readNameFile(const std::filesystem::path& path, const std::string& displayName,
                      const std::set<std::string>& supportedTypes) {
    TextFile in(path, displayName);
    NameFile nameFile;
    nameFile.displayName = displayName;
    std::set<int> units;
    while (!in.atEnd()) {
        const std::string_view line = in.nextLine("the name file");
        const auto fields = splitFields(line);
        // A comment is any line whose first field begins with '#', so leading spaces are allowed.
        if (fields.empty() || fields[0].front() == '#') {
            continue;
        }
        if (fields.size() < 3) {
            in.fail("expected 'FTYPE UNIT FNAME', found '" + excerpt(line) + "'");
        }
        NameFileEntry entry;
        entry.type = upperCase(fields[0]);
        entry.line = in.lineNumber();
        if (!supportedTypes.contains(entry.type)) {
            in.fail("unknown file type '" + excerpt(fields[0]) + "'");
        }
        const auto unit = parseFortranInteger(fields[1]);
        if (!unit || *unit <= 0) {
            in.fail("'" + excerpt(fields[1]) + "' is not a unit number");
        }
        entry.unit = static_cast<int>(*unit);
        // Units are checked across all file types, not per type.
        if (!units.insert(entry.unit).second) {
            in.fail("unit " + std::to_string(entry.unit) + " is used twice");
        }
        // Fields after the third, such as STATUS, are ignored.
        entry.fileName = std::string(fields[2]);
        nameFile.entries.push_back(std::move(entry));
    }
    return nameFile;
}

} // namespace veldra::engine
