/*
 * Tests the File > New Project command by swapping the frame's chooser for a lambda that returns a
 * prepared answer, then checking the subdirectories on disk and the directory fields of the
 * frame's model. Each test gets its own temp directory, frame, answer and list of chooser start
 * directories from the NewProject fixture. Failure tests call giveFrameAProject first, so the
 * earlier project can be checked as unchanged afterwards. Parameterised cases cover path shapes,
 * and fixed tests cover cancel, a path blocked by a file, an existing project and the chooser's
 * start place; the last two tests open the real file dialog.
 */
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using veldra::test::chooseMenu;
using veldra::test::ExpectDialog;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
namespace fs = std::filesystem;

namespace {

// A main window whose New Project chooser answers with a path set by the test (nothing
// meaning a cancelled chooser) and records the directories it was started in.
class NewProject : public testing::Test {
protected:
    NewProject() {
        // The lambda captures this, so answer is read when the chooser is called, not when it is
        // installed, and every call appends its start directory in call order.
        frame->newProjectChooser = [this](const wxString& startDirectory) {
            startDirectories.push_back(startDirectory);
            return answer;
        };
    }

    void chooseNewProject() { chooseMenu(frame.get(), "File", "New Project"); }

    // A project the frame already has, to see that failures leave it alone.
    void giveFrameAProject() {
        // "earlier" sits directly under the temp directory, so its project name is that last
        // component, "earlier".
        answer = (directory.path() / "earlier").string();
        chooseNewProject();
        ASSERT_EQ(frame->model.projectName, "earlier");
    }

    // The pre, post and exchange directories must sit under the project directory that
    // giveFrameAProject set, named "mf_pre", "mf_post" and "exchange".
    void expectProjectIsEarlierOne() const {
        EXPECT_EQ(frame->model.projectDirectory, (directory.path() / "earlier").string());
        EXPECT_EQ(frame->model.preDirectory, (directory.path() / "earlier" / "mf_pre").string());
        EXPECT_EQ(frame->model.postDirectory, (directory.path() / "earlier" / "mf_post").string());
        EXPECT_EQ(frame->model.exchangeDirectory,
                  (directory.path() / "earlier" / "exchange").string());
        EXPECT_EQ(frame->model.projectName, "earlier");
    }

    TempDir directory;
    FrameHolder frame;
    // Set before each chooseNewProject; reset() between calls makes the next chooser count as
    // cancelled.
    std::optional<std::string> answer;
    // Grows by one entry per chooser call, which is how the start-place test counts two calls.
    std::vector<wxString> startDirectories;
};

// relativePath is appended to the temp directory, and name is the expected projectName: the last
// component, so "deep/er/model1" gives "model1".
struct CreatedProject {
    const char* label;
    const char* relativePath;
    const char* name;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const CreatedProject& testCase, std::ostream* out) {
    *out << testCase.label;
}

class NewProjectCreates : public NewProject, public testing::WithParamInterface<CreatedProject> {};

TEST_P(NewProjectCreates, TheThreeDirectoriesAndSetsTheProject) {
    // The directories are created by the command, including any missing parents such as "deep/er".
    const fs::path project = directory.path() / GetParam().relativePath;
    answer = project.string();
    chooseNewProject();

    EXPECT_TRUE(fs::is_directory(project / "mf_pre"));
    EXPECT_TRUE(fs::is_directory(project / "mf_post"));
    EXPECT_TRUE(fs::is_directory(project / "exchange"));
    EXPECT_EQ(frame->model.projectDirectory, project.string());
    EXPECT_EQ(frame->model.preDirectory, (project / "mf_pre").string());
    EXPECT_EQ(frame->model.postDirectory, (project / "mf_post").string());
    EXPECT_EQ(frame->model.exchangeDirectory, (project / "exchange").string());
    EXPECT_EQ(frame->model.projectName, GetParam().name);
}

// The last argument names each case by its label, so a run shows it as
// Paths/NewProjectCreates.TheThreeDirectoriesAndSetsTheProject/Plain; labels must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Paths, NewProjectCreates,
    testing::Values(CreatedProject{"Plain", "model1", "model1"},
                    CreatedProject{"MissingParents", "deep/er/model1", "model1"},
                    CreatedProject{"Blanks", "my models/m 1", "m 1"},
                    CreatedProject{"NameWithExtension", "model1.txt", "model1.txt"},
                    CreatedProject{"NonAscii", "grün/mödel", "mödel"}),
    [](const testing::TestParamInfo<CreatedProject>& info) { return info.param.label; });

TEST_F(NewProject, CancelledChooserCreatesAndChangesNothing) {
    giveFrameAProject();
    // A model value unrelated to directories, so a cancel that reset the model would be seen.
    frame->model.surfaceCount = 4;
    answer.reset();
    chooseNewProject();
    expectProjectIsEarlierOne();
    EXPECT_EQ(frame->model.surfaceCount, 4);
    // Lists the temp directory (default-constructed end iterator); only "earlier" may be there, so
    // the cancel created nothing.
    std::vector<fs::path> entries(fs::directory_iterator(directory.path()), {});
    EXPECT_EQ(entries, std::vector<fs::path>{directory.path() / "earlier"});
}

TEST_F(NewProject, ExistingFileIsReportedAndLeavesTheProject) {
    giveFrameAProject();
    const fs::path file = directory.path() / "data.txt";
    std::ofstream(file) << "kept\n";
    answer = file.string();
    wxString text;
    // wxTEST_DIALOG runs the menu command and answers the message box it expects, copying the
    // box's text into text.
    wxTEST_DIALOG(chooseNewProject(), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxString::FromUTF8(file.string()))) << text;
    // The regular file must still exist after the refused choice.
    EXPECT_TRUE(fs::is_regular_file(file));
    expectProjectIsEarlierOne();
}

TEST_F(NewProject, UncreatableDirectoryIsReportedAndLeavesTheProject) {
    giveFrameAProject();
    // A file in the way of a parent directory: even root cannot create below it.
    const fs::path blocker = directory.path() / "blocker";
    std::ofstream(blocker) << "x";
    answer = (blocker / "sub" / "model1").string();
    wxString text;
    wxTEST_DIALOG(chooseNewProject(), ExpectMessageBox(&text));
    // The message must name the blocking file's path as well as the reason.
    EXPECT_TRUE(text.Contains(wxString::FromUTF8(blocker.string()))) << text;
    EXPECT_TRUE(text.Contains(wxT("Not a directory"))) << text;
    expectProjectIsEarlierOne();
}

TEST_F(NewProject, ExistingProjectKeepsItsFiles) {
    const fs::path project = directory.path() / "model1";
    // A project that already has mf_pre with a file in it but no mf_post or exchange.
    fs::create_directories(project / "mf_pre");
    std::ofstream(project / "mf_pre" / "model1.dis") << "old\n";
    answer = project.string();
    chooseNewProject();
    EXPECT_TRUE(fs::is_directory(project / "exchange"));
    std::ifstream kept(project / "mf_pre" / "model1.dis");
    std::string line;
    std::getline(kept, line);
    // The old file's first line is still "old", so choosing an existing project does not empty it.
    EXPECT_EQ(line, "old");
    EXPECT_EQ(frame->model.projectName, "model1");
}

TEST_F(NewProject, SecondProjectMovesOnlyTheDirectories) {
    giveFrameAProject();
    // Model values set before the second choice must all survive it; only the directories and name
    // change.
    frame->model.surfaceCount = 3;
    frame->model.rowCount = 12;
    frame->model.horConductKinds = {1, -1, 1};
    answer = (directory.path() / "second").string();
    chooseNewProject();
    EXPECT_EQ(frame->model.projectName, "second");
    EXPECT_EQ(frame->model.surfaceCount, 3);
    EXPECT_EQ(frame->model.rowCount, 12);
    EXPECT_EQ(frame->model.horConductKinds, (std::vector<int>{1, -1, 1}));
}

TEST_F(NewProject, ChooserStartsWhereTheLastProjectWasChosen) {
    answer = (directory.path() / "place" / "first").string();
    chooseNewProject();
    // The same place again would be refused: the first project's file is there now.
    answer = (directory.path() / "place" / "second").string();
    chooseNewProject();
    ASSERT_EQ(startDirectories.size(), 2u);
    // Compared through FromUTF8 so a non-ASCII temp path matches; the second chooser starts in
    // "place", the parent of the first answer.
    EXPECT_EQ(startDirectories[1], wxString::FromUTF8((directory.path() / "place").string()));
}

// Without a seam the command asks with the save-style chooser, in which a new name can be
// typed; cancelling it changes nothing.
TEST(NewProjectChooser, IsASaveChooserWithoutOverwritePromptAndCancelChangesNothing) {
    // No seam is set here, so the real wxFileDialog opens; the callback reads its message and
    // style, then cancels.
    FrameHolder frame;
    wxString message;
    long style = 0;
    wxTEST_DIALOG(chooseMenu(frame.get(), "File", "New Project"),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* chooser) {
                      message = chooser->GetMessage();
                      style = chooser->GetWindowStyleFlag();
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(message, wxT("Choose a file"));
    EXPECT_TRUE(style & wxFD_SAVE);
    // Without the overwrite prompt, picking an existing name asks no extra question.
    EXPECT_FALSE(style & wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(frame->model.projectDirectory.empty());
    EXPECT_TRUE(frame->model.preDirectory.empty());
}

} // namespace

namespace {

// The real chooser: a new name typed into it becomes the project.
TEST(NewProjectChooser, NewNameTypedIntoTheChooserBecomesTheProject) {
    TempDir directory;
    FrameHolder frame;
    const fs::path project = directory.path() / "typed name";
    wxTEST_DIALOG(chooseMenu(frame.get(), "File", "New Project"),
                  veldra::test::ExpectFileChosen(project.string()));
    EXPECT_EQ(frame->model.projectDirectory, project.string());
    EXPECT_EQ(frame->model.projectName, "typed name");
    EXPECT_TRUE(fs::is_directory(project / "mf_pre"));
}

} // namespace
