/*
 * Checks the name file that buildNameFile produces from a ModelState set up only from a chosen
 * project path. One test compares the demo project's output with a reference file. Parameterised
 * cases pin the exact text for awkward paths. Refused cases check that a bad project name yields
 * no text and a problem that names the rule it breaks. Every case goes through projectAt, so the
 * state carries only what the project paths give it.
 */
#include "support/temp_dir.h"
#include "writers/name_file_writer.h"

#include "model/project_workspace.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Builds the state the way choosing a project folder would: projectPathsFor derives the paths from
// the folder and applyProjectPaths copies them into a fresh ModelState, leaving every other field
// at its default.
ModelState projectAt(const std::filesystem::path& chosen) {
    ModelState state;
    veldra::applyProjectPaths(state, veldra::projectPathsFor(chosen));
    return state;
}

TEST(NameFile, ReproducesTheDemoNameFile) {
    const veldra::WriterResult result = veldra::buildNameFile(projectAt("/home/ana/models/demo"));
    // ASSERT rather than EXPECT, so a refused build stops here before its empty text is compared;
    // the streamed problems are printed only when the check fails.
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, readFileText(std::filesystem::path(VELDRA_TEST_DATA_DIR) /
                                        "demo/expected/mf_pre/demo.nam"));
}

struct NameFileCase {
    const char* name;
    const char* chosenPath;
    const char* expected;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const NameFileCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class NameFileText : public testing::TestWithParam<NameFileCase> {};

// Paths are relative to mf_pre, so blanks in the directories above the project never reach
// the name file; only a blank in the project name itself needs quotes.
TEST_P(NameFileText, NamesFilesRelativeToThePreDirectory) {
    const veldra::WriterResult result = veldra::buildNameFile(projectAt(GetParam().chosenPath));
    ASSERT_TRUE(result.ok()) << veldra::joinProblems(result.problems);
    EXPECT_EQ(result.text, GetParam().expected);
}

// The lambda turns each case's name into the test's name, so names must be unique and use only
// letters, digits and underscores. In NameWithExtension the folder model1.txt is taken as the
// whole project name and no extension is dropped, so every file gets model1.txt before its own
// extension.
INSTANTIATE_TEST_SUITE_P(
    Projects, NameFileText,
    testing::Values(
        NameFileCase{"BlanksInDirectoryOnly", "/home/ana/My Models/river valley/model1",
                     "LIST 1 ../mf_post/model1.lst\nBAS6 2 model1.ba6\nDIS 9 model1.dis\n"
                     "LPF 7 model1.lpf\nRCH 10 model1.rch\nWEL 12 model1.wel\n"
                     "PCG 15 model1.pcg\nOC 33 model1.oc\n"},
        NameFileCase{"BlankInProjectName", "/home/ana/models/river model",
                     "LIST 1 '../mf_post/river model.lst'\nBAS6 2 'river model.ba6'\n"
                     "DIS 9 'river model.dis'\nLPF 7 'river model.lpf'\n"
                     "RCH 10 'river model.rch'\nWEL 12 'river model.wel'\n"
                     "PCG 15 'river model.pcg'\nOC 33 'river model.oc'\n"},
        NameFileCase{"NameWithExtension", "/tmp/model1.txt",
                     "LIST 1 ../mf_post/model1.txt.lst\nBAS6 2 model1.txt.ba6\n"
                     "DIS 9 model1.txt.dis\nLPF 7 model1.txt.lpf\nRCH 10 model1.txt.rch\n"
                     "WEL 12 model1.txt.wel\nPCG 15 model1.txt.pcg\nOC 33 model1.txt.oc\n"},
        NameFileCase{"DeepDirectory",
                     "/a/very/long/directory/name/that/goes/on/and/on/and/on/for/more/than/"
                     "two/hundred/characters/because/modflow/reads/at/most/two/hundred/"
                     "characters/of/its/argument/and/two/hundred/ninety/nine/of/a/line/m",
                     "LIST 1 ../mf_post/m.lst\nBAS6 2 m.ba6\nDIS 9 m.dis\nLPF 7 m.lpf\n"
                     "RCH 10 m.rch\nWEL 12 m.wel\nPCG 15 m.pcg\nOC 33 m.oc\n"}),
    [](const testing::TestParamInfo<NameFileCase>& info) { return std::string(info.param.name); });

struct RefusedNameCase {
    const char* name;
    std::string projectName;
    const char* mentioned;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const RefusedNameCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class NameFileRefused : public testing::TestWithParam<RefusedNameCase> {};

TEST(NameFileLongName, TheLongestNameModflowReadsIsAccepted) {
    // A 196-character name under a short directory is accepted, and the refused case below differs
    // by one character, so the two tests together pin the exact limit.
    ModelState state = projectAt("/tmp/projects/" + std::string(196, 'm'));
    EXPECT_TRUE(veldra::buildNameFile(state).ok());
}

TEST_P(NameFileRefused, ExplainsAndWritesNothing) {
    ModelState state = projectAt("/tmp/projects/x");
    // Only the name is replaced after the paths are applied, so the directories stay those of
    // /tmp/projects/x and the name alone decides the refusal.
    state.projectName = GetParam().projectName;
    const veldra::WriterResult result = veldra::buildNameFile(state);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.text.empty());
    // The joined problems must name the rule that is broken. Examples are a single quote, which is
    // the character the writer wraps blank-containing names in, a line break, the length limit, or
    // New Project when the name is empty.
    EXPECT_NE(veldra::joinProblems(result.problems).find(GetParam().mentioned), std::string::npos)
        << veldra::joinProblems(result.problems);
}

INSTANTIATE_TEST_SUITE_P(Names, NameFileRefused,
                         testing::Values(RefusedNameCase{"SingleQuote", "ana's model",
                                                         "single quote"},
                                         RefusedNameCase{"LineBreak", "model\n1", "line break"},
                                         RefusedNameCase{"NoProject", "", "New Project"},
                                         RefusedNameCase{"LongerThanModflowReads",
                                                         std::string(197, 'm'), "196 characters"}),
                         [](const testing::TestParamInfo<RefusedNameCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
