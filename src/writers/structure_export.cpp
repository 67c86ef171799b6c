#include "writers/structure_export.h"

#include "model/number_format.h"

#include <array>
#include <string_view>

namespace veldra {

namespace {

// The same for every model; "C:\" is data of the format, not a path of this machine.
constexpr std::array<std::string_view, 11> kFixedLines = {
    "70", "30", "10000", "5000", "500", "C:\\", "8000", "2000", "2000", "2000", "500"};

} // namespace

std::string buildStructureText(const std::vector<std::string>& surfacePaths) {
    std::string text;
    appendInteger(text, static_cast<long>(surfacePaths.size()));
    text += " EG\n";
    for (const std::string& path : surfacePaths) {
        text += path;
        text += '\n';
    }
    for (const std::string_view line : kFixedLines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::filesystem::path structureFilePath(const std::filesystem::path& chosen) {
    std::filesystem::path target = chosen;
    target += ".prj";
    return target;
}

} // namespace veldra
