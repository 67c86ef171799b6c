/*
 * Tests writing a ProjectData as project file text and parsing that text back. Every field must
 * survive the round trip. Paths under the project directory are stored relative to it and resolved
 * against the directory given at parse time. A file that is malformed or not a project file is
 * reported with the file name, the line and the problem. everyFieldSet supplies a project with
 * every field changed from its default, and each bad-file case edits one entry of that project's
 * text before parsing. referencedFiles is checked to list the file paths and leave out constants.
 */
#include "model/project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using veldra::ProjectData;

// The directory used both when writing and when reading, unless a test moves the project. Paths
// below it are expected to be stored relative.
const fs::path kProject = "/data/models/demo";

// A project in which every field differs from its default, with paths inside and outside
// the project directory, blanks, quotes and non-ASCII characters.
ProjectData everyFieldSet() {
    ProjectData project;
    // "bottom 1.asc" contains a blank, and "ss'2.asc" contains a single quote. The stored-paths
    // test expects the quoted name to be written in double quotes.
    project.surfaces = {"/data/models/demo/top.asc", "/data/models/demo/grids/bottom 1.asc",
                        "/elsewhere/bottom2.asc"};
    project.stressPeriods = {"1 1 Ss", "30 5 Tr"};
    project.lengthUnit = 2;
    project.timeUnit = 4;
    project.horConduct = {"/data/models/demo/hk1.asc", "CONSTANT 2.5e-4"};
    project.vertConduct = {"CONSTANT 1e-5", "CONSTANT 2.5e-5"};
    project.specStorage = {"CONSTANT 1e-5", "/data/models/demo/ss'2.asc"};
    project.specYield = {"CONSTANT 0.15", "CONSTANT 0.1"};
    project.layerTypeTokens = {"10", "00"};
    project.layerAveraging = "2";
    project.verticalKMode = "1";
    project.boundaryGrids = {"/data/models/demo/ibound.asc", "/data/models/demo/ibound.asc"};
    // A path outside the project with non-ASCII characters and double quotes must round-trip
    // unchanged.
    project.initialHeadGrids = {"/data/models/demo/heads0.asc", "/grün/heads \"1\".asc"};
    project.recharge = {"/data/models/demo/recharge1.asc", "CONSTANT 150"};
    project.wellLists = {"/data/models/demo/wells1.txt", "/data/models/demo/wells2.txt"};
    project.rechargeUnit = 4;
    project.dischargeUnit = 2;
    project.saveAllPeriods = true;
    project.savedPeriods = {"2", "1"};
    project.saveAllLayers = false;
    project.savedLayers = {"1"};
    project.outerIterations = "100";
    project.innerIterations = "30";
    project.headChangeCriterion = "0.0001";
    project.residualCriterion = "1e-3";
    return project;
}

// Every parse in this file names the file "p.veldra", which the error tests expect at the start of
// each message.
veldra::ProjectFileParse parse(const std::string& text) {
    return veldra::parseProjectFile(text, "p.veldra", kProject);
}

TEST(ProjectFile, ReadsBackEveryEntryAndChoice) {
    // Both the default project and the full one must read back equal to what was written.
    for (const ProjectData& project : {ProjectData{}, everyFieldSet()}) {
        const std::string text = veldra::projectFileText(project, kProject);
        const auto read = parse(text);
        ASSERT_TRUE(read.project) << read.error << "\n" << text;
        EXPECT_EQ(*read.project, project) << text;
    }
}

TEST(ProjectFile, StoresPathsBelowTheProjectRelativeAndOthersAsTheyAre) {
    const std::string text = veldra::projectFileText(everyFieldSet(), kProject);
    // Paths below the project are stored relative, and others and constants are stored as given.
    for (const char* stored : {"'top.asc'", "'grids/bottom 1.asc'", "'/elsewhere/bottom2.asc'",
                               "'hk1.asc'", "'CONSTANT 2.5e-4'", "\"ss'2.asc\""}) {
        EXPECT_NE(text.find(stored), std::string::npos) << stored << " not in\n" << text;
    }
    // No absolute path below the project directory is left in the text, so each such path was
    // stored relative.
    EXPECT_EQ(text.find("/data/models"), std::string::npos) << text;
    EXPECT_NE(text.find("veldra_project_format = 1\n"), std::string::npos);
    EXPECT_NE(text.find("length_unit = 'meters'"), std::string::npos);
    // The unit codes of everyFieldSet are written as names, not as numbers.
    EXPECT_NE(text.find("discharge_unit = 'm\u00b3/s'"), std::string::npos);
}

// A directory whose name begins like the project's is not below it.
TEST(ProjectFile, SiblingWithTheSameBeginningStaysAbsolute) {
    ProjectData project;
    // "demo2" only shares its beginning with the project directory, and "demo/../x.asc" leaves it
    // through "..". Both must be stored exactly as written.
    project.surfaces = {"/data/models/demo2/top.asc", "/data/models/demo/../x.asc"};
    const std::string text = veldra::projectFileText(project, kProject);
    EXPECT_NE(text.find("'/data/models/demo2/top.asc'"), std::string::npos) << text;
    EXPECT_NE(text.find("'/data/models/demo/../x.asc'"), std::string::npos) << text;
}

TEST(ProjectFile, RelativePathsAreResolvedAgainstTheProjectDirectory) {
    ProjectData project;
    project.surfaces = {"/data/models/demo/top.asc"};
    project.recharge = {"CONSTANT 5", "/data/models/demo/r/rch.asc"};
    // The same text is read with another project directory. Relative entries are joined to that
    // directory, and the CONSTANT entry stays as it is.
    const auto read = veldra::parseProjectFile(veldra::projectFileText(project, kProject),
                                               "p.veldra", "/moved/to/here");
    ASSERT_TRUE(read.project) << read.error;
    EXPECT_EQ(read.project->surfaces, std::vector<std::string>{"/moved/to/here/top.asc"});
    EXPECT_EQ(read.project->recharge,
              (std::vector<std::string>{"CONSTANT 5", "/moved/to/here/r/rch.asc"}));
}

// The line (from 1) of `text` that begins with `start`.
int lineBeginning(const std::string& text, const std::string& start) {
    // Searching for a newline followed by start finds only matches at a line beginning. The
    // newlines up to and including that one, plus one, give the line number. A match on the very
    // first line has no newline before it and gives -1.
    const std::size_t at = text.find("\n" + start);
    return at == std::string::npos
               ? -1
               : static_cast<int>(std::count(text.begin(), text.begin() + at + 1, '\n')) + 1;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    // A missing pattern fails the current test, but the text comes back unchanged so the case can
    // still finish.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// One bad-file case: a label for the test name, a function that builds the bad text, the line the
// message must name, and a piece of the expected message.
struct BadFile {
    const char* label;
    std::string (*make)(const std::string& valid);
    // The line the message names (the line beginning with this text), or none.
    const char* lineStart;
    const char* problem;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const BadFile& testCase, std::ostream* out) {
    *out << testCase.label;
}

class BadProjectFile : public testing::TestWithParam<BadFile> {};

// Each case edits the valid text of everyFieldSet and must be refused with a message that begins
// with the file name and contains the expected problem.
TEST_P(BadProjectFile, IsReportedWithFileLineAndProblem) {
    const std::string valid = veldra::projectFileText(everyFieldSet(), kProject);
    const std::string text = GetParam().make(valid);
    const auto read = parse(text);
    ASSERT_FALSE(read.project) << text;
    EXPECT_TRUE(read.error.starts_with("p.veldra: ")) << read.error;
    EXPECT_NE(read.error.find(GetParam().problem), std::string::npos) << read.error;
    if (GetParam().lineStart != nullptr) {
        // The message must name the line as "line N:", with lines counted from 1.
        const int line = lineBeginning(text, GetParam().lineStart);
        ASSERT_GT(line, 0) << GetParam().lineStart;
        EXPECT_NE(read.error.find("line " + std::to_string(line) + ":"), std::string::npos)
            << read.error;
    }
}

// The first three cases are not project files at all, so no line is expected. Each other case
// edits one entry of the valid text, and the message must name that entry's line. A missing key is
// reported at its table's header line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadProjectFile,
    testing::Values(
        BadFile{"PlainText", [](const std::string&) { return std::string("hello\nworld\n"); },
                nullptr, "not a VELDRA project file"},
        BadFile{"OtherToml",
                [](const std::string&) { return std::string("[package]\nname = 'x'\n"); }, nullptr,
                "not a VELDRA project file"},
        BadFile{"Binary",
                [](const std::string&) {
                    // The length of 10 is given explicitly because the bytes contain zeros, which
                    // would end a C string.
                    return std::string("\x7f"
                                       "ELF\x02\x01\x01\0\0\0",
                                       10);
                },
                nullptr, "not a VELDRA project file"},
        BadFile{"NewerVersion",
                [](const std::string& valid) {
                    // A format newer than the reader knows is refused and named in the message.
                    return replaced(valid, "veldra_project_format = 1",
                                    "veldra_project_format = 2");
                },
                "veldra_project_format", "newer VELDRA (project format 2)"},
        BadFile{"VersionNotANumber",
                [](const std::string& valid) {
                    return replaced(valid, "veldra_project_format = 1",
                                    "veldra_project_format = 'one'");
                },
                "veldra_project_format", "must be a whole number"},
        BadFile{"MalformedLine",
                [](const std::string& valid) {
                    // Dropping the closing quote breaks the syntax, and the failure is reported at
                    // that line.
                    return replaced(valid, "time_unit = 'days'", "time_unit = 'days");
                },
                "time_unit", "Error while parsing"},
        BadFile{
            "MissingKey",
            [](const std::string& valid) { return replaced(valid, "time_unit = 'days'\n", ""); },
            "[discretization]", "[discretization] has no key \"time_unit\""},
        BadFile{"MissingTable",
                [](const std::string& valid) { return valid.substr(0, valid.find("[solver]")); },
                nullptr, "the file ends without a [solver] table"},
        BadFile{"ListIsANumber",
                [](const std::string& valid) {
                    // A number where a list of texts is expected.
                    return replaced(valid, "layer_types = [ '10', '00' ]", "layer_types = 10");
                },
                "layer_types", "\"layer_types\" must be a list of texts"},
        BadFile{"EntryIsANumber",
                [](const std::string& valid) {
                    return replaced(valid, "periods = [ '2', '1' ]", "periods = [ 2, 1 ]");
                },
                "periods", "every entry of \"periods\" must be a text"},
        BadFile{"FlagIsAText",
                [](const std::string& valid) {
                    // A text where true or false is expected.
                    return replaced(valid, "save_all_periods = true", "save_all_periods = 'yes'");
                },
                "save_all_periods", "must be true or false"},
        BadFile{"UnknownUnit",
                [](const std::string& valid) {
                    // A unit name outside the known set is refused, and the message goes on to
                    // list the accepted names.
                    return replaced(valid, "length_unit = 'meters'", "length_unit = 'furlongs'");
                },
                "length_unit", "\"length_unit\" is \"furlongs\"; expected one of"},
        BadFile{"UnknownAveraging",
                [](const std::string& valid) {
                    return replaced(valid, "averaging = 'arithmetic and logarithmic mean'",
                                    "averaging = 'median'");
                },
                "averaging", "\"averaging\" is \"median\""}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.label; });

// Comments, blank lines and keys in another order are the user's business.
TEST(ProjectFile, HandEditedFileWithCommentsIsRead) {
    const std::string valid = veldra::projectFileText(everyFieldSet(), kProject);
    // A leading comment, a blank line and a comment inside [solver] must not change what is read.
    const std::string edited =
        "# my scenario\n\n" + replaced(valid, "[solver]\n", "[solver]\n# tighter\n");
    const auto read = parse(edited);
    ASSERT_TRUE(read.project) << read.error;
    EXPECT_EQ(*read.project, everyFieldSet());
}

TEST(ProjectFile, ReferencedFilesAreThePathsOfEveryPageWithoutConstants) {
    const auto files = veldra::referencedFiles(everyFieldSet());
    // Counted per page, the paths are: three surfaces, one horizontal conductivity grid, one
    // storage grid, two boundary grids, two initial-head grids, one recharge grid and two well
    // lists. The repeated boundary grid counts twice, and every CONSTANT entry is left out.
    EXPECT_EQ(files.size(), 3u + 1u + 1u + 2u + 2u + 1u + 2u);
    // The list follows the pages in order, from the first surface to the last well list.
    EXPECT_EQ(files.front(), "/data/models/demo/top.asc");
    EXPECT_EQ(files.back(), "/data/models/demo/wells2.txt");
    for (const std::string& file : files) {
        EXPECT_FALSE(veldra::isConstantEntry(file)) << file;
    }
}

} // namespace
