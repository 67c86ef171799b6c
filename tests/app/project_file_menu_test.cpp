// The File menu's project file: a round trip of the demo through the pages, opening bad and
// incomplete projects, the question about unsaved changes, Save As and the recent projects.

#include "support/file_size_limit.h"
#include "support/gui/demo_recipe.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include "app/manual_window.h"
#include "model/project_file.h"
#include "pages/list_entries.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filehistory.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace veldra::test;
using Answer = gui2Frm::UnsavedChangesAnswer;

// The demo folder holds the GIS inputs together with demo.veldra; kDemoExpected/mf_pre holds the
// MODFLOW files a run of the demo should write.
const fs::path kDemoInputs = fs::path(VELDRA_EXAMPLES_DIR) / "demo";
const fs::path kDemoExpected = fs::path(VELDRA_TEST_DATA_DIR) / "demo" / "expected";
// Titles take the form "name - " plus this text, with a leading "*" while changes are unsaved.
const wxString kProgramTitle = wxT("VELDRA: GIS - MODFLOW Interface");

// The MODFLOW input files of a project, by name.
std::map<std::string, std::string> modflowFiles(const fs::path& preDirectory) {
    // The file names come from the expected folder, so both sides of a comparison use the same
    // keys and extra files in preDirectory are ignored.
    std::map<std::string, std::string> files;
    for (const auto& expected : fs::directory_iterator(kDemoExpected / "mf_pre")) {
        const fs::path name = expected.path().filename();
        files[name.string()] = readFileText(preDirectory / name);
    }
    return files;
}

// fs::remove treats a name that is already absent as no error, so this can run on a folder that
// holds only some of the files.
void removeModflowFiles(const fs::path& preDirectory) {
    for (const auto& expected : fs::directory_iterator(kDemoExpected / "mf_pre")) {
        fs::remove(preDirectory / expected.path().filename());
    }
}

// The engine setup and its temporary folder live only for this call; the run report must say the
// run ended normally.
void saveAndRun(gui2Frm* frame) {
    TempDir engineDirectory;
    EngineOnPath engine(engineDirectory.path());
    const wxString report = ProofExportPage(frame).saveAndRun();
    EXPECT_TRUE(report.Contains("The run ended normally")) << report;
}

// The five pages that write MODFLOW files each show one confirmation message for their save
// button; Proof+Export then saves and runs.
void pressEverySaveButton(gui2Frm* frame) {
    const std::pair<const char*, const char*> pages[] = {
        {DiscretizationControls::tab, "Modflow file exported"},
        {ParametersControls::tab, "Modflow file exported"},
        {BoundaryConditionsControls::tab, "Modflow file exported"},
        {RechargeWellsControls::tab, "All files exported"},
        {OutputControlControls::tab, ".oc file exported"},
    };
    for (const auto& [tab, confirmation] : pages) {
        // Each of these pages names its button alike.
        EXPECT_EQ(PageDriver(frame, tab).pressForMessages(DiscretizationControls::saveToModflow),
                  messages({confirmation}))
            << tab;
    }
    saveAndRun(frame);
}

// The executable path is single-quoted here, but the arguments are passed as they are, so callers
// quote their own paths; output is discarded.
int runBatch(const std::string& arguments) {
    const std::string command =
        "'" + std::string(VELDRA_BATCH_EXECUTABLE) + "' " + arguments + " >/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status: the exit code comes back only for a normal exit, and -1
    // for anything else, such as a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The input folder name contains a space, and demo.veldra is removed, so the project is made by
// New Project rather than copied.
TEST(ProjectRoundTrip, DemoTypedSavedReopenedAndSavedAgainGivesTheSameFiles) {
    TempDir work;
    const fs::path inputs = work.path() / "gis inputs";
    fs::copy(kDemoInputs, inputs, fs::copy_options::recursive);
    fs::remove(inputs / "demo.veldra");
    const fs::path project = work.path() / "demo";

    // The files of the first run, which the reopened project and veldra-batch must both reproduce.
    std::map<std::string, std::string> typed;
    {
        FrameHolder frame;
        // The chooser hook returns the folder directly, so no folder dialog appears.
        frame->newProjectChooser = [&](const wxString&) {
            return std::optional<std::string>(project.string());
        };
        chooseMenu(frame.get(), "File", "New Project");
        enterDemoRecipe(frame.get(), inputs);
        saveAndRun(frame.get());
        typed = modflowFiles(project / "mf_pre");
        EXPECT_EQ(typed, modflowFiles(kDemoExpected / "mf_pre"));
        // The typed entries and the run leave the project unsaved until Save Project clears the
        // mark.
        EXPECT_TRUE(frame->hasUnsavedChanges());
        chooseMenu(frame.get(), "File", "Save Project");
        EXPECT_FALSE(frame->hasUnsavedChanges());
    }
    // The generated files are deleted, so the second window must write them again to pass the
    // comparison.
    removeModflowFiles(project / "mf_pre");

    {
        FrameHolder frame;
        ASSERT_TRUE(frame->openProjectFile((project / "demo.veldra").string()));
        const DiscretizationPage discretization(frame.get());
        const ParametersPage parameters(frame.get());
        EXPECT_EQ(discretization.surfaces(),
                  (std::vector<std::string>{(inputs / "top.asc").string(),
                                            (inputs / "bottom1.asc").string(),
                                            (inputs / "bottom2.asc").string()}));
        // The stored entries keep the path and the constant text exactly as typed.
        EXPECT_EQ(parameters.entries(ParametersControls::horizontalConductivity),
                  (std::vector<std::string>{(inputs / "hk1.asc").string(), "CONSTANT 2.5e-4"}));
        EXPECT_TRUE(parameters.optionChosen(ParametersControls::harmonicMean));
        EXPECT_TRUE(OutputControlPage(frame.get()).ticked(OutputControlControls::saveAllLayers));
        // The lists and counts read as after typing: layer types, periods in days, counts.
        const wxString firstConductivity =
            parameters.shownEntries(ParametersControls::horizontalConductivity).at(0);
        EXPECT_TRUE(firstConductivity.Contains("Convertible")) << firstConductivity;
        const wxString secondPeriod =
            discretization.shownEntries(DiscretizationControls::stressPeriods).at(1);
        EXPECT_TRUE(secondPeriod.StartsWith("30 d")) << secondPeriod;
        EXPECT_EQ(parameters.label(ParametersControls::layerCount), wxT("2"));
        EXPECT_EQ(BoundaryConditionsPage(frame.get()).label(BoundaryConditionsControls::layerCount),
                  wxT("2"));
        const RechargeWellsPage rechargeWells(frame.get());
        EXPECT_EQ(rechargeWells.label(RechargeWellsControls::periodCount), wxT("2"));
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
                  wxT("Opened ") + wxString::FromUTF8((project / "demo.veldra").string()));
        EXPECT_EQ(rechargeWells.chosen(RechargeWellsControls::dischargeUnit), wxT("m\u00b3/d"));
        EXPECT_EQ(ProofExportPage(frame.get()).text(ProofExportControls::headChange),
                  wxT("0.0001"));
        // Opening a file counts as a saved state, so the title carries no "*".
        EXPECT_FALSE(frame->hasUnsavedChanges());
        EXPECT_EQ(frame->GetTitle(), wxT("demo - ") + kProgramTitle);
        pressEverySaveButton(frame.get());
        EXPECT_EQ(modflowFiles(project / "mf_pre"), typed);
    }

    // The same through veldra-batch, on a copy of the project folder somewhere else.
    const fs::path copy = work.path() / "scenarios" / "demo copy";
    // The copy lies in another folder, so a match shows the project does not depend on where it
    // was made.
    fs::create_directories(copy.parent_path());
    fs::copy(project, copy, fs::copy_options::recursive);
    removeModflowFiles(copy / "mf_pre");
    // Exit code 0 is expected, and the files it writes must equal the typed ones.
    EXPECT_EQ(runBatch("'" + (copy / "demo.veldra").string() + "' --write"), 0);
    EXPECT_EQ(modflowFiles(copy / "mf_pre"), typed);
}

// A main window with a copy of the demo project open; the question about unsaved changes is
// answered by `answer` and counted.
class OpenDemo : public testing::Test {
protected:
    // The copy goes to work/demo, so projectFile is a fresh demo.veldra; savedText is its text
    // before any change, kept for later comparisons.
    void SetUp() override {
        fs::copy(kDemoInputs, project, fs::copy_options::recursive);
        // Replaces the user question: each call counts itself and returns the answer the test has
        // set.
        frame->unsavedChangesQuestion = [this] {
            ++questions;
            return answer;
        };
        ASSERT_TRUE(frame->openProjectFile(projectFile.string()));
        savedText = readFileText(projectFile);
    }

    // Declaration order matters: project is built from work.path(), and frame is destroyed before
    // work removes the folder.
    TempDir work;
    fs::path project = work.path() / "demo";
    fs::path projectFile = project / "demo.veldra";
    std::string savedText;
    FrameHolder frame;
    // Cancel unless a test sets another answer before the action that asks.
    Answer answer = Answer::Cancel;
    int questions = 0;
};

TEST_F(OpenDemo, TitleMarksUnsavedChangesUntilSaved) {
    EXPECT_EQ(frame->GetTitle(), wxT("demo - ") + kProgramTitle);
    // The title is checked only after pending events are processed, because the mark is set in
    // response to the typed change.
    ProofExportPage(frame.get()).type(ProofExportControls::outerIterations, "200");
    processPendingEvents();
    EXPECT_EQ(frame->GetTitle(), wxT("*demo - ") + kProgramTitle);
    chooseMenu(frame.get(), "File", "Save Project");
    EXPECT_EQ(frame->GetTitle(), wxT("demo - ") + kProgramTitle);
    // Values are written quoted in the project file, as outer_iterations = '200'.
    EXPECT_NE(readFileText(projectFile).find("outer_iterations = '200'"), std::string::npos);
}

TEST_F(OpenDemo, SaveShortcutIsCtrlS) {
    const wxMenuItem* item = menuItem(frame.get(), "File", "Save Project");
    ASSERT_NE(item, nullptr);
    // GetAccel returns a new entry the caller must delete, or nullptr when there is none, hence
    // the unique_ptr.
    const std::unique_ptr<wxAcceleratorEntry> accelerator(item->GetAccel());
    ASSERT_NE(accelerator, nullptr);
    EXPECT_EQ(accelerator->GetFlags(), wxACCEL_CTRL);
    EXPECT_EQ(accelerator->GetKeyCode(), 'S');
}

// A save that fails halfway (the file size limit) says why and keeps the earlier file.
TEST_F(OpenDemo, FailedSaveKeepsTheOldFileAndTheMark) {
    ProofExportPage(frame.get()).type(ProofExportControls::outerIterations, "200");
    wxString text;
    {
        // 64 bytes is less than the project file needs, so the write fails; the limit ends with
        // the block.
        FileSizeLimit limit(64);
        wxTEST_DIALOG(chooseMenu(frame.get(), "File", "Save Project"), ExpectMessageBox(&text));
    }
    EXPECT_TRUE(text.Contains(wxString::FromUTF8(projectFile.string()))) << text;
    // The earlier file must be left byte for byte as it was, and the "*" mark must stay.
    EXPECT_EQ(readFileText(projectFile), savedText);
    EXPECT_TRUE(frame->hasUnsavedChanges());
}

// One answer to the unsaved-changes question, whether the window should then be gone, and whether
// the file should hold the change.
struct CloseCase {
    const char* label;
    Answer answer;
    bool closes;
    bool saves;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const CloseCase& testCase, std::ostream* out) {
    *out << testCase.label;
}

// Each case gets its own OpenDemo fixture, so it starts from a fresh copy of the project.
class CloseWithChanges : public OpenDemo, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithChanges, AsksOnceAndDoesWhatTheAnswerSays) {
    answer = GetParam().answer;
    // Choosing another time unit is the unsaved change; only a save writes time_unit = 'hours'.
    DiscretizationPage(frame.get()).chooseTimeUnit("hours");
    frame->Close();
    processPendingEvents();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(frame.alive(), !GetParam().closes);
    const std::string text = readFileText(projectFile);
    EXPECT_EQ(text.find("time_unit = 'hours'") != std::string::npos, GetParam().saves) << text;
    // Discard and Cancel must leave the file exactly as it was opened.
    if (!GetParam().saves) {
        EXPECT_EQ(text, savedText);
    }
    if (frame.alive()) {
        EXPECT_TRUE(frame->hasUnsavedChanges());
    }
}

// The name generator uses each label, so the cases are listed as Save, Discard and Cancel.
INSTANTIATE_TEST_SUITE_P(Answers, CloseWithChanges,
                         testing::Values(CloseCase{"Save", Answer::Save, true, true},
                                         CloseCase{"Discard", Answer::Discard, true, false},
                                         CloseCase{"Cancel", Answer::Cancel, false, false}),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                             return info.param.label;
                         });

// Exit goes through the same question; Cancel keeps the window.
TEST_F(OpenDemo, ExitAsksAsClosingDoes) {
    ProofExportPage(frame.get()).type(ProofExportControls::innerIterations, "31");
    answer = Answer::Cancel;
    chooseMenu(frame.get(), "File", "Exit");
    processPendingEvents();
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(frame.alive());
}

// Without changes the window closes without calling the question.
TEST_F(OpenDemo, NothingIsAskedWithoutChanges) {
    frame->Close();
    processPendingEvents();
    EXPECT_EQ(questions, 0);
    EXPECT_FALSE(frame.alive());
}

// The chooser returns no path, so even the second Open changes nothing; the counts show that
// Cancel stops before the chooser and Discard reaches it.
TEST_F(OpenDemo, OpenAsksFirstAndCancelKeepsEverything) {
    int chooserShown = 0;
    frame->openProjectChooser = [&](const wxString&) {
        ++chooserShown;
        return std::optional<std::string>();
    };
    ProofExportPage(frame.get()).type(ProofExportControls::innerIterations, "31");
    answer = Answer::Cancel;
    chooseMenu(frame.get(), "File", "Open Project");
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(chooserShown, 0);
    answer = Answer::Discard;
    chooseMenu(frame.get(), "File", "Open Project");
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(chooserShown, 1);
}

TEST_F(OpenDemo, NewProjectSavesTheOldOneWhenAskedAndKeepsThePages) {
    ProofExportPage(frame.get()).type(ProofExportControls::innerIterations, "31");
    // Save writes the old project file first; then the new project is created in "next".
    answer = Answer::Save;
    const fs::path next = work.path() / "next";
    frame->newProjectChooser = [&](const wxString&) {
        return std::optional<std::string>(next.string());
    };
    chooseMenu(frame.get(), "File", "New Project");
    EXPECT_EQ(questions, 1);
    EXPECT_NE(readFileText(projectFile).find("inner_iterations = '31'"), std::string::npos);
    EXPECT_EQ(frame->model.projectName, "next");
    EXPECT_EQ(frame->GetTitle(), wxT("next - ") + kProgramTitle);
    // The entries stay on the pages and are the new project's: its grids lie outside it, so
    // its file names them by their full paths.
    const std::string text = readFileText(next / "next.veldra");
    // The grids lie in the old folder, outside "next", so the new file names them by full path.
    EXPECT_NE(text.find("'" + (project / "top.asc").string() + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("inner_iterations = '31'"), std::string::npos);
}

TEST_F(OpenDemo, SaveAsMakesANewProjectThatOpensWithTheSameEntries) {
    // The parent folder "variants" does not exist yet; Save As has to create the project folder
    // with its three subfolders.
    const fs::path variant = work.path() / "variants" / "wetter";
    frame->newProjectChooser = [&](const wxString&) {
        return std::optional<std::string>(variant.string());
    };
    // Taken before Save As, so the reopened copy is compared with the pages as they stood.
    const veldra::ProjectData before = frame->projectData();
    chooseMenu(frame.get(), "File", "Save Project As");
    for (const char* sub : {"mf_pre", "mf_post", "exchange"}) {
        EXPECT_TRUE(fs::is_directory(variant / sub)) << sub;
    }
    EXPECT_EQ(frame->model.preDirectory, (variant / "mf_pre").string());
    // Save As must leave the original project file as it was.
    EXPECT_EQ(readFileText(projectFile), savedText);

    FrameHolder other;
    ASSERT_TRUE(other->openProjectFile((variant / "wetter.veldra").string()));
    EXPECT_EQ(other->projectData(), before);
}

TEST_F(OpenDemo, SaveAsOntoAnExistingProjectIsRefused) {
    // The chooser offers the folder of the open project, which already holds demo.veldra.
    frame->newProjectChooser = [&](const wxString&) {
        return std::optional<std::string>(project.string());
    };
    ProofExportPage(frame.get()).type(ProofExportControls::innerIterations, "31");
    wxString text;
    wxTEST_DIALOG(chooseMenu(frame.get(), "File", "Save Project As"), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxString::FromUTF8(projectFile.string()))) << text;
    EXPECT_EQ(readFileText(projectFile), savedText);
}

TEST_F(OpenDemo, BadProjectFileIsReportedAndChangesNothing) {
    const veldra::ProjectData before = frame->projectData();
    const ModelState stateBefore = frame->model;
    const fs::path bad = work.path() / "bad.veldra";
    std::string text = savedText;
    // Replaces ten characters, "format = 1", with "format = 3"; if the text were missing, find
    // would return npos and replace would throw std::out_of_range.
    text.replace(text.find("format = 1"), 10, "format = 3");
    std::ofstream(bad) << text;
    frame->openProjectChooser = [&](const wxString&) {
        return std::optional<std::string>(bad.string());
    };
    wxString message;
    wxTEST_DIALOG(chooseMenu(frame.get(), "File", "Open Project"), ExpectMessageBox(&message));
    EXPECT_TRUE(message.StartsWith(wxString::FromUTF8(bad.string()) + wxT(": line 3: ")))
        << message;
    EXPECT_TRUE(message.Contains(wxT("newer VELDRA"))) << message;
    // The refused file must leave pages, model state and title as they were.
    EXPECT_EQ(frame->projectData(), before);
    EXPECT_EQ(frame->model.projectDirectory, stateBefore.projectDirectory);
    EXPECT_EQ(frame->model.rowCount, stateBefore.rowCount);
    EXPECT_EQ(frame->GetTitle(), wxT("demo - ") + kProgramTitle);
}

// Two referenced files are deleted; opening must name both in a single message box and still load
// their entries.
TEST(OpenProject, MissingFilesAreListedInOneMessageAndTheEntriesStay) {
    TempDir work;
    const fs::path project = work.path() / "demo";
    fs::copy(kDemoInputs, project, fs::copy_options::recursive);
    fs::remove(project / "hk1.asc");
    fs::remove(project / "wells1.txt");
    FrameHolder frame;
    wxString message;
    wxTEST_DIALOG(frame->openProjectFile((project / "demo.veldra").string()),
                  ExpectMessageBox(&message));
    EXPECT_TRUE(message.Contains(wxString::FromUTF8((project / "hk1.asc").string()))) << message;
    EXPECT_TRUE(message.Contains(wxString::FromUTF8((project / "wells1.txt").string()))) << message;
    EXPECT_EQ(
        ParametersPage(frame.get()).entries(ParametersControls::horizontalConductivity).front(),
        (project / "hk1.asc").string());
    // Both well lists stay, including the missing wells1.txt.
    EXPECT_EQ(RechargeWellsPage(frame.get()).entries(RechargeWellsControls::wellLists).size(), 2u);
}

// The default question, as the user sees it.
class ExpectUnsavedQuestion : public wxExpectModalBase<wxMessageDialog, ExpectUnsavedQuestion> {
public:
    // answer is a dialog id such as wxID_CANCEL or wxID_NO; message must outlive the dialog, since
    // OnInvoked writes through it.
    ExpectUnsavedQuestion(int answer, wxString* message) : answer_(answer), message_(message) {}

protected:
    // Checks the three button labels, keeps the text shown and closes the dialog with the given
    // id.
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetYesLabel(), wxT("Save"));
        EXPECT_EQ(dialog->GetNoLabel(), wxT("Discard"));
        EXPECT_EQ(dialog->GetCancelLabel(), wxT("Cancel"));
        *message_ = dialog->GetMessage();
        return answer_;
    }

private:
    int answer_;
    wxString* message_;
};

TEST_F(OpenDemo, DefaultQuestionOffersSaveDiscardCancel) {
    // Clearing the hook makes the frame show its own Save/Discard/Cancel dialog.
    frame->unsavedChangesQuestion = nullptr;
    ProofExportPage(frame.get()).type(ProofExportControls::innerIterations, "31");
    wxString message;
    wxTEST_DIALOG(frame->Close(), ExpectUnsavedQuestion(wxID_CANCEL, &message));
    EXPECT_TRUE(message.Contains(wxT("demo"))) << message;
    EXPECT_TRUE(frame.alive());
    // wxID_NO is the button labelled Discard, so the frame closes without saving.
    wxTEST_DIALOG(frame->Close(), ExpectUnsavedQuestion(wxID_NO, &message));
    processPendingEvents();
    EXPECT_FALSE(frame.alive());
}

TEST(RecentProjects, OpenedProjectsAreListedKeptAndOpenedFromTheMenu) {
    TempDir work;
    std::vector<fs::path> files;
    // Each copy's project file is renamed, so the two projects are named alpha and beta.
    for (const char* name : {"alpha", "beta"}) {
        fs::copy(kDemoInputs, work.path() / name, fs::copy_options::recursive);
        files.push_back(work.path() / name / (std::string(name) + ".veldra"));
        fs::rename(work.path() / name / "demo.veldra", files.back());
    }
    {
        FrameHolder frame;
        wxFileHistory* recent = frame->recentProjects();
        // The history is emptied first, so the counts below see only these two projects.
        while (recent->GetCount() > 0) {
            recent->RemoveFileFromHistory(0);
        }
        ASSERT_TRUE(frame->openProjectFile(files[0].string()));
        ASSERT_TRUE(frame->openProjectFile(files[1].string()));
        ASSERT_EQ(recent->GetCount(), 2u);
        // The most recently opened file comes first.
        EXPECT_EQ(recent->GetHistoryFile(0), wxString::FromUTF8(files[1].string()));
        EXPECT_EQ(recent->GetHistoryFile(1), wxString::FromUTF8(files[0].string()));
    }

    // A new window (a new start) finds the list in the configuration.
    FrameHolder frame;
    ASSERT_EQ(frame->recentProjects()->GetCount(), 2u);
    // Entries are numbered from 1: entry 2 is alpha, which then moves to the front.
    chooseRecentProject(frame.get(), 2);
    EXPECT_EQ(frame->model.projectName, "alpha");
    EXPECT_EQ(frame->recentProjects()->GetHistoryFile(0), wxString::FromUTF8(files[0].string()));

    // A project that is gone is reported and taken off the list.
    fs::remove(files[1]);
    wxString message;
    // Entry 2 is now beta, whose file is gone; it must be reported and removed, and alpha stays
    // open.
    wxTEST_DIALOG(chooseRecentProject(frame.get(), 2), ExpectMessageBox(&message));
    EXPECT_TRUE(message.Contains(wxString::FromUTF8(files[1].string()))) << message;
    EXPECT_EQ(frame->recentProjects()->GetCount(), 1u);
    EXPECT_EQ(frame->model.projectName, "alpha");
}

// The project file names the units as the pages' choices show them.
TEST(ProjectFileUnits, AreTheItemsOfThePagesChoices) {
    FrameHolder frame;
    const DiscretizationPage discretization(frame.get());
    const RechargeWellsPage rechargeWells(frame.get());
    // Each row holds a page driver, the choice's name and the unit names the project file uses.
    const std::tuple<const PageDriver*, const char*, const std::vector<std::string>*> choices[] = {
        {&discretization, DiscretizationControls::lengthUnit, &veldra::lengthUnitNames()},
        {&discretization, DiscretizationControls::timeUnit, &veldra::timeUnitNames()},
        {&rechargeWells, RechargeWellsControls::rechargeUnit, &veldra::rechargeUnitNames()},
        {&rechargeWells, RechargeWellsControls::dischargeUnit, &veldra::dischargeUnitNames()},
    };
    for (const auto& [page, choice, names] : choices) {
        std::vector<std::string> items;
        for (const wxString& item : page->items(choice)) {
            // The items are converted to UTF-8 to compare with the name lists, which include the
            // superscript in m³/d.
            items.push_back(item.utf8_string());
        }
        EXPECT_EQ(items, *names) << choice;
    }
}

} // namespace

namespace {

// With VELDRA_SCREENSHOT_DIR set: the window with the demo project opened, and its File menu
// pulled down, saved as pictures of the X server's screen for looking at them by eye.
void saveScreen(const fs::path& file, int waits = 20) {
    // The default 20 waits of 25 ms give about half a second; the menu call passes 120, about
    // three seconds.
    for (int i = 0; i < waits; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(25);
    }
    // xwd captures the whole root window, not only the frame; convert picks the format from the
    // file's extension.
    const std::string command =
        "xwd -root -silent | /usr/bin/convert xwd:- '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(ProjectScreenshots, DemoOpenedAndFileMenu) {
    const char* directory = std::getenv("VELDRA_SCREENSHOT_DIR");
    // The test is skipped rather than failed when no folder is set.
    if (directory == nullptr) {
        GTEST_SKIP() << "VELDRA_SCREENSHOT_DIR not set";
    }
    TempDir work;
    const fs::path project = work.path() / "veldra-demo";
    fs::copy(kDemoInputs, project, fs::copy_options::recursive);
    FrameHolder frame;
    // Emptying the history keeps the Recent Projects list in the picture to this demo.
    while (frame->recentProjects()->GetCount() > 0) {
        frame->recentProjects()->RemoveFileFromHistory(0);
    }
    ASSERT_TRUE(frame->openProjectFile((project / "demo.veldra").string()));
    frame->Show();
    ParametersPage(frame.get()).show();
    saveScreen(fs::path(directory) / "demo-opened-parameters.png");
    RechargeWellsPage(frame.get()).show();
    saveScreen(fs::path(directory) / "demo-opened-recharge-wells.png");

    wxUIActionSimulator simulator;
    // (18, 12) in menu bar coordinates is where the test expects the File label, the first menu.
    simulator.MouseMove(frame->GetMenuBar()->ClientToScreen(wxPoint(18, 12)));
    simulator.MouseClick();
    // GTK draws the pulled-down menu in a window of its own, a little later.
    saveScreen(fs::path(directory) / "file-menu.png", 120);
    // Escape closes the menu before the Help menu is chosen.
    simulator.Char(WXK_ESCAPE);

    chooseMenu(frame.get(), "Help", "Help Topics");
    saveScreen(fs::path(directory) / "manual-contents.png");
    // The manual is a window of its own, so it is destroyed here rather than with the frame.
    if (wxWindow* manual = wxWindow::FindWindowByName(kManualWindowName)) {
        manual->Destroy();
    }
}

} // namespace
