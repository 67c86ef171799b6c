/*
 * Checks openProject, which reads a saved project file, resolves its entries to paths and rebuilds
 * the ModelState that writing the saved pages would leave. Tests open a copy of the example demo
 * project and write every page again to compare with reference files. Others cover missing input
 * files, unusable projects and projects moved to another folder. The opened result carries the
 * project data, the derived paths, the state, any missing files and an error text.
 */
#include "writers/project_opening.h"

#include "model/project_workspace.h"
#include "writers/page_writes.h"
#include "writers/rch_file_writer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kDemoInputs = fs::path(VELDRA_EXAMPLES_DIR) / "demo";
const fs::path kDemoExpected = fs::path(VELDRA_TEST_DATA_DIR) / "demo" / "expected";

// Each test copies the example inputs into a fresh temporary folder, so removals and writes never
// touch the examples. The copy's folder name has blanks, so every path check covers them too.
class DemoProject : public testing::Test {
protected:
    void SetUp() override { fs::copy(kDemoInputs, project, fs::copy_options::recursive); }

    TempDir work;
    // Declared after work because members are initialised in declaration order and this one uses
    // work.path().
    fs::path project = work.path() / "copy of demo";
    fs::path projectFile = project / "demo.veldra";
};

TEST_F(DemoProject, OpeningGivesTheStateTheSavedPagesLeave) {
    const veldra::OpenedProject opened = veldra::openProject(projectFile);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_TRUE(opened.missingFiles.empty());
    EXPECT_EQ(opened.paths.projectDirectory, project.string());
    EXPECT_EQ(opened.paths.projectName, "demo");
    // These three subfolders exist beside the project file once it has been opened.
    for (const char* sub : {"mf_pre", "mf_post", "exchange"}) {
        EXPECT_TRUE(fs::is_directory(project / sub)) << sub;
    }
    // The surface entry comes back as an absolute path inside the copy.
    EXPECT_EQ(opened.project.surfaces.front(), (project / "top.asc").string());

    const ModelState& state = opened.state;
    EXPECT_EQ(state.preDirectory, (project / "mf_pre").string());
    EXPECT_EQ(state.surfaceCount, 3);
    EXPECT_EQ(state.stressPeriodCount, 2);
    EXPECT_TRUE(state.disWritten);
    EXPECT_EQ(state.columnCount, 40);
    EXPECT_EQ(state.rowCount, 30);
    // NSTP of the second period: 30 days in steps of 5.
    EXPECT_EQ(state.timeStepCounts, (std::vector<int>{1, 6}));
    EXPECT_TRUE(state.anyPeriodTransient);
    EXPECT_EQ(state.horConductKinds[0], -1);
    EXPECT_EQ(state.horConductKinds[1], 1);
    EXPECT_DOUBLE_EQ(state.horConductConstants[1], 2.5e-4);
    EXPECT_DOUBLE_EQ(state.specYieldConstants[0], 0.15);
    EXPECT_EQ(state.layerTypeTokens, "10 00 ");
    EXPECT_EQ(state.layerAveraging, "0");
    EXPECT_EQ(state.verticalKMode, "0");
    EXPECT_EQ(state.rechargeKinds, (std::vector<int>{-1, 1}));
    EXPECT_DOUBLE_EQ(state.rechargeConstants[1], 150.0);
    EXPECT_EQ(state.savedPeriods, (std::vector<int>{1, 2}));
    EXPECT_EQ(state.savedLayers, (std::vector<int>{1, 2}));
    EXPECT_EQ(state.savedPeriodCount, 2);
    EXPECT_EQ(state.savedLayerCount, 2);
}

// What veldra-batch --write does: every page written from the opened project.
TEST_F(DemoProject, WritingEveryPageGivesTheReferenceFiles) {
    veldra::OpenedProject opened = veldra::openProject(projectFile);
    ASSERT_TRUE(opened.ok()) << opened.error;
    // Each page write must succeed on the opened project and give a confirmation, and the solver
    // files must be written after them.
    for (auto* write : {veldra::writeDiscretizationPage, veldra::writeParametersPage,
                        veldra::writeBoundaryConditionsPage, veldra::writeRechargeWellsPage,
                        veldra::writeOutputControlPage}) {
        const veldra::PageWrite written = write(opened.project, opened.state);
        ASSERT_TRUE(written.ok()) << veldra::notWrittenText(written);
        EXPECT_FALSE(written.confirmation.empty());
    }
    ASSERT_TRUE(veldra::writeSolverFiles(opened.project, opened.state).ok());
    // Only the files present in the reference mf_pre folder are compared, as whole texts, so any
    // extra written file goes unchecked.
    for (const auto& expected : fs::directory_iterator(kDemoExpected / "mf_pre")) {
        const fs::path written = project / "mf_pre" / expected.path().filename();
        EXPECT_EQ(readFileText(written), readFileText(expected.path())) << written;
    }
}

TEST_F(DemoProject, MissingFilesAreListedOnceAndTheirEntriesKept) {
    // Two entries lose their files. They must be listed once each, in this order, and their
    // entries stay in the project data.
    fs::remove(project / "ibound.asc");
    fs::remove(project / "wells2.txt");
    const veldra::OpenedProject opened = veldra::openProject(projectFile);
    ASSERT_TRUE(opened.ok()) << opened.error;
    const std::vector<std::string> expected = {(project / "ibound.asc").string(),
                                               (project / "wells2.txt").string()};
    EXPECT_EQ(opened.missingFiles, expected);
    EXPECT_EQ(opened.project.boundaryGrids.size(), 2u);
    EXPECT_EQ(opened.project.wellLists.back(), (project / "wells2.txt").string());

    // The message names the project file and starts each missing path on a new line.
    const std::string message = veldra::missingFilesMessage(projectFile, opened.missingFiles);
    EXPECT_NE(message.find(projectFile.string()), std::string::npos) << message;
    for (const std::string& file : expected) {
        EXPECT_NE(message.find("\n" + file), std::string::npos) << message;
    }
}

// Without its surfaces the DIS file cannot be built: the grid stays unknown, the entries'
// tables are still filled as their inserts would.
TEST_F(DemoProject, MissingSurfacesLeaveTheGridUnknown) {
    // Without the top surface no grid is derived: rowCount stays 0 and nothing counts as saved,
    // yet the conductivity kinds are still filled from the entries.
    fs::remove(project / "top.asc");
    const veldra::OpenedProject opened = veldra::openProject(projectFile);
    ASSERT_TRUE(opened.ok()) << opened.error;
    EXPECT_FALSE(opened.state.disWritten);
    EXPECT_EQ(opened.state.rowCount, 0);
    EXPECT_EQ(opened.state.horConductKinds, (std::vector<int>{-1, 1}));
    EXPECT_EQ(opened.state.savedPeriodCount, 0);
}

TEST(OpenProject, UnreadableOrUnusableProjectsAreErrorsNamingThePath) {
    TempDir work;
    const fs::path absent = work.path() / "absent.veldra";
    // A project file that does not exist gives an error result, not an exception, and the error
    // text contains its path.
    const auto notThere = veldra::openProject(absent);
    EXPECT_FALSE(notThere.ok());
    EXPECT_NE(notThere.error.find(absent.string()), std::string::npos) << notThere.error;

    // A file where the project's input directory belongs.
    const fs::path project = work.path() / "p";
    fs::create_directories(project);
    // mf_pre is made a regular file, so the project's input folder cannot be a directory there.
    work.write("p/mf_pre", "in the way");
    const veldra::ProjectPaths paths = veldra::projectPathsForProjectFile(project / "p.veldra");
    // saveProjectFile yields a false value on success, as every use here asserts. Saving still
    // works with mf_pre blocked; only opening fails, and its error names mf_pre.
    ASSERT_FALSE(veldra::saveProjectFile(veldra::ProjectData{}, paths));
    const auto blocked = veldra::openProject(project / "p.veldra");
    EXPECT_FALSE(blocked.ok());
    EXPECT_NE(blocked.error.find((project / "mf_pre").string()), std::string::npos)
        << blocked.error;
}

// Where the grids lie relative to the project decides whether they move with it.
struct MovedProject {
    const char* label;
    const char* gridFolder; // relative to the work directory
    bool gridsMove;         // the grids lie inside the project folder
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const MovedProject& testCase, std::ostream* out) {
    *out << testCase.label;
}

class MovedProjectFolder : public testing::TestWithParam<MovedProject> {};

TEST_P(MovedProjectFolder, FindsItsGridsWhereverTheyNowAre) {
    TempDir work;
    const fs::path before = work.path() / "before" / "model";
    // gridFolder is relative to work, so across the cases the grid files lie in the project
    // folder, in a subfolder of it, beside it, or elsewhere.
    const fs::path gridsBefore = work.path() / GetParam().gridFolder;
    fs::create_directories(before);
    fs::create_directories(gridsBefore);
    for (const char* name : {"top.asc", "bottom.asc", "wells.txt"}) {
        // The content does not matter; the files only have to exist so that they are not reported
        // missing.
        work.write((fs::path(GetParam().gridFolder) / name).string(), "x");
    }
    veldra::ProjectData project;
    project.surfaces = {(gridsBefore / "top.asc").string(), (gridsBefore / "bottom.asc").string()};
    project.horConduct = {"CONSTANT 1"};
    project.wellLists = {(gridsBefore / "wells.txt").string()};
    const auto paths = veldra::projectPathsForProjectFile(before / "model.veldra");
    ASSERT_FALSE(veldra::saveProjectFile(project, paths));

    const fs::path after = work.path() / "after" / "renamed";
    fs::create_directories(after.parent_path());
    // The whole project folder is moved, so any grids inside it move along while grids outside it
    // stay where they were.
    fs::rename(before, after);
    const veldra::OpenedProject opened = veldra::openProject(after / "model.veldra");
    ASSERT_TRUE(opened.ok()) << opened.error;

    const fs::path inside = gridsBefore.lexically_relative(before);
    // For GridsInASubfolder, inside is gis/grids, so the grids are expected under after/gis/grids.
    // For GridsInTheProject inside is ".", which is handled apart so the expected path has no
    // trailing dot. Grids that do not move keep their absolute path.
    const fs::path gridsAfter = !GetParam().gridsMove ? gridsBefore
                                : inside == "."       ? after
                                                      : after / inside;
    EXPECT_EQ(opened.project.surfaces,
              (std::vector<std::string>{(gridsAfter / "top.asc").string(),
                                        (gridsAfter / "bottom.asc").string()}));
    // The conductivity entry is not a path, so it passes through unchanged.
    EXPECT_EQ(opened.project.horConduct, std::vector<std::string>{"CONSTANT 1"});
    EXPECT_EQ(opened.project.wellLists,
              std::vector<std::string>{(gridsAfter / "wells.txt").string()});
    // front() is evaluated only when the check fails, that is, only when the list is not empty.
    EXPECT_TRUE(opened.missingFiles.empty()) << opened.missingFiles.front();
    // The name comes from the project file, model.veldra, not from the renamed folder.
    EXPECT_EQ(opened.paths.projectName, "model");
    // The state's input folder follows the project to its new place.
    EXPECT_EQ(opened.state.preDirectory, (after / "mf_pre").string());
}

// The lambda's const char* label converts to the std::string that gtest expects as the test name.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MovedProjectFolder,
    testing::Values(MovedProject{"GridsInTheProject", "before/model", true},
                    MovedProject{"GridsInASubfolder", "before/model/gis/grids", true},
                    MovedProject{"GridsBesideTheProject", "before/shared", false},
                    MovedProject{"GridsElsewhere", "gis", false}),
    [](const testing::TestParamInfo<MovedProject>& info) { return info.param.label; });

} // namespace
