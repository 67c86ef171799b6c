/*
 * Tests how a chosen project path becomes a set of project paths, and how those paths reach the
 * model state and the disk. projectPathsFor splits the choice into the project directory, the
 * project name taken from its last component, and the mf_pre, mf_post and exchange subdirectories.
 * applyProjectPaths copies the paths into a ModelState, and packageFilePath joins the pre
 * directory with the name and an extension. createProjectDirectories returns std::nullopt on
 * success or an error text, and each of its tests works inside its own TempDir.
 */
#include "model/project_workspace.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// One table row: the path as chosen, the project directory it must give and the project name it
// must give.
struct PathsCase {
    const char* chosen;
    const char* directory;
    const char* name;
};

TEST(ProjectPathsFor, SplitsTheChosenPath) {
    // The rows cover a plain name, a dotted name kept whole as a directory, spaces, a trailing
    // separator that is dropped, and non-ASCII letters.
    const PathsCase cases[] = {
        {"/work/model1", "/work/model1", "model1"},
        {"/work/model1.txt", "/work/model1.txt", "model1.txt"},
        {"/my models/m 1", "/my models/m 1", "m 1"},
        {"/work/model1/", "/work/model1", "model1"},
        {"/daten/grün", "/daten/grün", "grün"},
    };
    for (const PathsCase& c : cases) {
        // Each failure is labelled with the chosen path, so the failing row can be found.
        SCOPED_TRACE(c.chosen);
        const veldra::ProjectPaths paths = veldra::projectPathsFor(c.chosen);
        const fs::path directory(c.directory);
        EXPECT_EQ(paths.projectDirectory, c.directory);
        // The expected subdirectories are joined with fs::path, so their separators match the
        // platform's.
        EXPECT_EQ(paths.preDirectory, (directory / "mf_pre").string());
        EXPECT_EQ(paths.postDirectory, (directory / "mf_post").string());
        EXPECT_EQ(paths.exchangeDirectory, (directory / "exchange").string());
        EXPECT_EQ(paths.projectName, c.name);
    }
}

TEST(PackageFilePath, KeepsAnExtensionTypedWithTheName) {
    ModelState state;
    // The name "model1.txt" keeps its ".txt", so the extension is appended after it, as in
    // "model1.txt.dis", and does not replace it.
    veldra::applyProjectPaths(state, veldra::projectPathsFor("/work/model1.txt"));
    EXPECT_EQ(veldra::packageFilePath(state, "dis"),
              fs::path("/work/model1.txt/mf_pre/model1.txt.dis"));
    // A second apply on the same state must overwrite the paths from the first.
    veldra::applyProjectPaths(state, veldra::projectPathsFor("/my models/m1"));
    EXPECT_EQ(veldra::packageFilePath(state, "nam"), fs::path("/my models/m1/mf_pre/m1.nam"));
}

TEST(ApplyProjectPaths, ChangesOnlyTheProjectMembers) {
    ModelState state;
    // Non-project members get values first, so the checks below can see that apply leaves them as
    // they were.
    state.surfaceCount = 3;
    state.rowCount = 10;
    state.horConductKinds = {1, -1, 1};
    state.layerTypeTokens = "00 10 ";
    veldra::applyProjectPaths(state, veldra::projectPathsFor("/work/model1"));
    EXPECT_EQ(state.projectName, "model1");
    EXPECT_EQ(state.preDirectory, "/work/model1/mf_pre");
    EXPECT_EQ(state.surfaceCount, 3);
    EXPECT_EQ(state.rowCount, 10);
    EXPECT_EQ(state.horConductKinds, (std::vector<int>{1, -1, 1}));
    EXPECT_EQ(state.layerTypeTokens, "00 10 ");
}

class CreateProjectDirectories : public testing::Test {
protected:
    TempDir directory;
};

TEST_F(CreateProjectDirectories, CreatesMissingParents) {
    const fs::path project = directory.path() / "my models" / "deep" / "m1";
    // std::nullopt means every directory, including the missing parents, was made.
    EXPECT_EQ(veldra::createProjectDirectories(veldra::projectPathsFor(project)), std::nullopt);
    for (const char* sub : {"mf_pre", "mf_post", "exchange"}) {
        EXPECT_TRUE(fs::is_directory(project / sub)) << sub;
    }
}

TEST_F(CreateProjectDirectories, UsesAnExistingProjectAndKeepsItsFiles) {
    const fs::path project = directory.path() / "m1";
    fs::create_directories(project / "mf_pre");
    // A file already in the project must survive the call.
    std::ofstream(project / "mf_pre" / "m1.dis") << "kept";
    EXPECT_EQ(veldra::createProjectDirectories(veldra::projectPathsFor(project)), std::nullopt);
    EXPECT_TRUE(fs::exists(project / "mf_pre" / "m1.dis"));
    EXPECT_TRUE(fs::is_directory(project / "exchange"));
}

TEST_F(CreateProjectDirectories, ExistingFileIsAnErrorNamingIt) {
    const fs::path file = directory.path() / "data.txt";
    std::ofstream(file) << "data";
    // The chosen path is a regular file, so the project directory cannot be made there.
    const auto error = veldra::createProjectDirectories(veldra::projectPathsFor(file));
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(file.string()), std::string::npos) << *error;
    // The failed call must leave the file in place.
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(CreateProjectDirectories, FileInTheWayOfAParentIsAnErrorNamingThePath) {
    const fs::path blocker = directory.path() / "blocker";
    std::ofstream(blocker) << "x";
    // The file "blocker" stands where the parent directory "sub" would have to be made.
    const auto error =
        veldra::createProjectDirectories(veldra::projectPathsFor(blocker / "sub" / "m1"));
    ASSERT_TRUE(error.has_value());
    // The error names the whole project path, not only the blocking file.
    EXPECT_NE(error->find((blocker / "sub" / "m1").string()), std::string::npos) << *error;
}

// An empty choice must not create "mf_pre" and its siblings in the working directory.
TEST_F(CreateProjectDirectories, EmptyPathIsAnError) {
    const fs::path previous = fs::current_path();
    // An empty path would resolve against the working directory, so the test runs inside the
    // temporary directory.
    fs::current_path(directory.path());
    const auto error = veldra::createProjectDirectories(veldra::projectPathsFor(""));
    // The old working directory comes back before any check, so a failing check cannot leave the
    // process in the temporary directory.
    fs::current_path(previous);
    EXPECT_TRUE(error.has_value());
    // An empty directory proves that no subdirectory was made relative to the working directory.
    EXPECT_TRUE(fs::is_empty(directory.path()));
}

} // namespace
