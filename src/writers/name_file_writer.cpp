/*
 * Builds the name file text without touching the disk. projectProblems first rejects a missing
 * project or a project name MODFLOW could not read back. Then come the LIST line and one line per
 * entry of kInputFiles, in the array's order. Each path is relative to preDirectory and is put in
 * single quotes when it holds a blank or a tab.
 */
#include "writers/name_file_writer.h"

#include "model/project_workspace.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace veldra {

namespace {

struct NameFileEntry {
    std::string_view fileType;
    std::string_view unit;
    std::string_view extension;
};

// Each input file's type, unit and extension. The unit is written exactly as given, and the
// extension is appended to the project name.
constexpr std::array<NameFileEntry, 7> kInputFiles{{
    {"BAS6", "2", "ba6"},
    {"DIS", "9", "dis"},
    {"LPF", "7", "lpf"},
    {"RCH", "10", "rch"},
    {"WEL", "12", "wel"},
    {"PCG", "15", "pcg"},
    {"OC", "33", "oc"},
}};

// MODFLOW-2005 reads at most this many characters of its argument, the name file's name.
constexpr std::size_t kLongestArgument = 200;
// The extension counts toward kLongestArgument in the length check.
constexpr std::string_view kNameFileExtension = ".nam";

// MODFLOW ends an unquoted file name at the first blank.
std::string quotedIfBlank(const std::string& path) {
    if (path.find_first_of(" \t") == std::string::npos) {
        return path;
    }
    return "'" + path + "'";
}

// The list file's path as seen from preDirectory ("../mf_post/model1.lst").
std::string listFilePath(const ModelState& state) {
    const std::filesystem::path pre(state.preDirectory);
    const std::filesystem::path post(state.postDirectory);
    // lexically_relative works on the path text alone, without looking at the disk. Example:
    // preDirectory "/p/mf_pre" and postDirectory "/p/mf_post" give "../mf_post". When no relative
    // path can be formed, the result is empty and postDirectory itself is used.
    std::filesystem::path directory = post.lexically_relative(pre);
    if (directory.empty()) {
        directory = post;
    }
    // generic_string writes '/' as the separator on every platform.
    return (directory / (state.projectName + ".lst")).generic_string();
}

void appendLine(std::string& out, std::string_view fileType, std::string_view unit,
                const std::string& path) {
    out.append(fileType);
    out += ' ';
    out.append(unit);
    out += ' ';
    out += quotedIfBlank(path);
    out += '\n';
}

std::vector<std::string> projectProblems(const ModelState& state) {
    // Without a project only that one problem is returned, since the name checks would mean
    // nothing.
    if (const auto noProject = missingProjectProblem(state)) {
        return {*noProject};
    }
    std::vector<std::string> problems;
    if (state.projectName.find('\'') != std::string::npos) {
        problems.push_back("The project name \"" + state.projectName +
                           "\" holds a single quote, which MODFLOW cannot read in a file "
                           "name: create the project under a name without it");
    }
    if (state.projectName.find_first_of("\r\n") != std::string::npos) {
        problems.push_back("The project name holds a line break, which MODFLOW cannot read in "
                           "a file name: create the project under a name without it");
    }
    // With a limit of 200 and ".nam" being 4 characters, names of up to 196 characters pass and a
    // name of 197 fails.
    if (state.projectName.size() + kNameFileExtension.size() > kLongestArgument) {
        problems.push_back("The project name \"" + state.projectName + "\" is longer than the " +
                           std::to_string(kLongestArgument - kNameFileExtension.size()) +
                           " characters MODFLOW reads of its name file's name: create the "
                           "project under a shorter name");
    }
    return problems;
}

} // namespace

WriterResult buildNameFile(const ModelState& state) {
    WriterResult result;
    result.problems = projectProblems(state);
    if (!result.ok()) {
        return result;
    }
    // The list file goes first, on unit 1.
    appendLine(result.text, "LIST", "1", listFilePath(state));
    for (const NameFileEntry& entry : kInputFiles) {
        appendLine(result.text, entry.fileType, entry.unit,
                   state.projectName + "." + std::string(entry.extension));
    }
    return result;
}

} // namespace veldra
