/*
 * Drives the page that writes the PCG solver and name files, runs the engine it finds on PATH, and
 * turns saved heads into ASCII grids. Each test owns a temporary directory whose bin folder is put
 * alone on PATH for the test's length. installEngine writes an executable shell script named
 * mf2005 there that records its working directory and arguments, writes a one-value fort.45, then
 * runs the test's own lines. createProject goes through File > New Project with the folder chooser
 * replaced. Parameterized suites cover failed runs, refused runs and refused transfers.
 */
#include "dialogs/run_report_dialog.h"
#include "dialogs/transfer_summary_dialog.h"
#include "support/core/temporary_directory.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using veldra::test::chooseMenu;
using veldra::test::click;
using veldra::test::ExpectDialog;
using veldra::test::ExpectMessageBox;
using veldra::test::ExpectQuestion;
using veldra::test::FrameHolder;
using veldra::test::TemporaryDirectory;
namespace fs = std::filesystem;

namespace {

// Replaces PATH for one test, so that the engine the page finds is a stand-in of the test's.
class SearchPathOverride {
public:
    // Remembers PATH, or that it was unset, and replaces it with the one directory, so only
    // engines placed there can be found; the destructor puts the saved value back or unsets PATH
    // again.
    explicit SearchPathOverride(const fs::path& directory) {
        hadPath_ = wxGetEnv(wxT("PATH"), &saved_);
        wxSetEnv(wxT("PATH"), wxString::FromUTF8(directory.string()));
    }
    ~SearchPathOverride() {
        if (hadPath_) {
            wxSetEnv(wxT("PATH"), saved_);
        } else {
            wxUnsetEnv(wxT("PATH"));
        }
    }

private:
    wxString saved_;
    bool hadPath_ = false;
};

using Page = veldra::test::ProofExportPage;
using Names = Page::Names;

// Named like the driver class, which this file therefore reaches through the Page alias. Members
// are built in declaration order: bin needs directory, the PATH override needs bin, and page needs
// frame. In reverse order, PATH is restored before the temporary directory is removed.
class ProofExportPage : public testing::Test {
protected:
    TemporaryDirectory directory;
    fs::path bin = directory / "bin";
    SearchPathOverride searchPath{bin};
    FrameHolder frame;
    Page page{frame.get()};

    void SetUp() override { fs::create_directories(bin); }

    fs::path pre() const { return frame->model.preDirectory; }

    // The replaced chooser hands New Project a folder named after the project under projects; the
    // assertion checks that the model took that name before the test goes on.
    void createProject(const std::string& name = "demo") {
        frame->newProjectChooser = [this, name](const wxString&) {
            return std::optional<std::string>((directory / "projects" / name).string());
        };
        chooseMenu(frame.get(), "File", "New Project");
        ASSERT_EQ(frame->model.projectName, name);
    }

    // The package files the other pages write; the run only needs them to exist.
    void writePackageFiles() {
        // Writes the six package files under projectName in the pre directory; their contents are
        // never checked.
        for (const char* extension : {"dis", "lpf", "ba6", "rch", "wel", "oc"}) {
            writeFileText(pre() / (frame->model.projectName + "." + extension), "stand-in\n");
        }
    }

    void fillFields(const char* outer, const char* inner, const char* head, const char* residual) {
        page.typeSolverSettings({outer, inner, head, residual});
    }

    // A stand-in for mf2005 that records where and how it was started, saves a head, then runs
    // `body`.
    void installEngine(const std::string& body) {
        // The fixed part writes started-in.txt and arguments.txt in the working directory, the
        // latter as the argument count, a bar and the first argument. It also writes a one-value
        // fort.45 before body runs, so a body can still overwrite that head file. owner_all sets
        // read, write and execute for the owner only.
        const fs::path engine = bin / "mf2005";
        writeFileText(engine, "#!/bin/sh\npwd > started-in.txt\necho \"$#|$1\" > arguments.txt\n"
                              "echo '      45.00' > fort.45\n" +
                                  body);
        fs::permissions(engine, fs::perms::owner_all);
    }

    // The state a run needs: the demo project, all six package files and four filled solver
    // fields.
    void readyToRun() {
        createProject();
        writePackageFiles();
        fillFields("100", "30", "0.0001", "0.001");
    }
};

// Text controls are checked by their value, which starts empty, and the others by their label.
// Every control must lie inside the page's client area, and no two may overlap.
TEST_F(ProofExportPage, HasItsLabelsFieldsAndButtons) {
    struct Expected {
        const char* name;
        wxString label;
    };
    const std::vector<Expected> expectedControls = {
        {Names::outerIterationsLabel, wxT("Max. number of outer iterations:")},
        {Names::innerIterationsLabel, wxT("Number of inner iterations:")},
        {Names::headChangeLabel, wxT("Head change criterion:")},
        {Names::headChangeUnit, wxT("[m]")},
        {Names::residualLabel, wxT("Residual criterion:")},
        {Names::residualUnit, wxString::FromUTF8("[m\u00b3/s]")},
        {Names::outerIterations, wxEmptyString},
        {Names::innerIterations, wxEmptyString},
        {Names::headChange, wxEmptyString},
        {Names::residual, wxEmptyString},
        {Names::saveAndRun, wxT("Save + Run MODFLOW")},
        {Names::transferToGis, wxT("Transfer results to GIS")},
    };
    const wxRect pageArea(wxPoint(0, 0), page.page()->GetClientSize());
    std::vector<wxWindow*> controls;
    for (const Expected& expected : expectedControls) {
        wxWindow* control = page.window(expected.name);
        ASSERT_NE(control, nullptr) << expected.name;
        controls.push_back(control);
        EXPECT_EQ(control->GetParent(), page.page()) << expected.name;
        const wxString text = dynamic_cast<wxTextCtrl*>(control)
                                  ? dynamic_cast<wxTextCtrl*>(control)->GetValue()
                                  : control->GetLabel();
        EXPECT_EQ(text, expected.label) << expected.name;
        EXPECT_TRUE(pageArea.Contains(control->GetRect()))
            << expected.name << " lies outside the page";
    }
    // "[m³/s]" is six characters; a length of 7 would mean the superscript three was kept as two
    // UTF-8 bytes instead of one character.
    EXPECT_EQ(page.label(Names::residualUnit).length(), 6u);
    for (std::size_t a = 0; a < controls.size(); ++a) {
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            EXPECT_FALSE(controls[a]->GetRect().Intersects(controls[b]->GetRect()))
                << expectedControls[a].name << " overlaps " << expectedControls[b].name;
        }
    }
}

TEST_F(ProofExportPage, WritesPcgAndNameFilesAndRunsTheEngineInThePreDirectory) {
    readyToRun();
    installEngine("echo ' Solving:  Stress period:     1    Time step:     1'\n"
                  "echo ' Normal termination of simulation'\n");
    const wxString report = page.saveAndRun();
    EXPECT_TRUE(report.Contains("The run ended normally")) << report;
    EXPECT_TRUE(report.Contains("MODFLOW-2005")) << report;
    // The stand-in writes no list file: the report says so instead of showing a budget.
    EXPECT_TRUE(report.Contains("could not be read")) << report;
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText().BeforeFirst(';'),
              "Wrote demo.pcg and demo.nam");

    const fs::path expected = fs::path(VELDRA_TEST_DATA_DIR) / "demo/expected/mf_pre";
    EXPECT_EQ(readFileText(pre() / "demo.pcg"), readFileText(expected / "demo.pcg"));
    EXPECT_EQ(readFileText(pre() / "demo.nam"), readFileText(expected / "demo.nam"));
    // "1|demo.nam" means exactly one argument, the name file's name, resolved against the working
    // directory checked next.
    EXPECT_EQ(readFileText(pre() / "arguments.txt"), "1|demo.nam\n");
    EXPECT_EQ(readFileText(pre() / "started-in.txt"), pre().string() + "\n");

    // Again with other values: both files are replaced, not appended to.
    fillFields("50", "20", "1e-3", "1e-2");
    page.saveAndRun();
    EXPECT_EQ(readFileText(pre() / "demo.pcg"), "50 20  1\n1e-3 1e-2 1 1 1 2 1\n");
    EXPECT_EQ(readFileText(pre() / "demo.nam"), readFileText(expected / "demo.nam"));
}

// $# being 1 shows the blank in "river model" did not split the argument, and the name file quotes
// the DIS file name that holds the blank.
TEST_F(ProofExportPage, ProjectNameWithABlankReachesTheEngineAsOneArgument) {
    createProject("river model");
    writePackageFiles();
    fillFields("100", "30", "0.0001", "0.001");
    installEngine("echo ' Normal termination of simulation'\n");
    page.saveAndRun();
    EXPECT_EQ(readFileText(pre() / "arguments.txt"), "1|river model.nam\n");
    EXPECT_NE(readFileText(pre() / "river model.nam").find("DIS 9 'river model.dis'\n"),
              std::string::npos);
}

// A stand-in engine that writes a list file as MODFLOW-2005 does, with the PCG summary of each
// time step (MODFLOW prints it when the PCG file asks) and the final budget.
TEST_F(ProofExportPage, RunReportShowsEngineStepsAndBudgetFromTheListFile) {
    // The list file is the PCG summary of one time step followed by a known budget. The engine
    // copies it to ../mf_post/demo.lst relative to its working directory, the pre directory. cp is
    // called by full path because PATH holds only bin. The report must show the engine name, wall
    // time, list file, time steps and the budget's figures.
    readyToRun();
    const std::string budget = readFileText(
        fs::path(VELDRA_TEST_DATA_DIR) / "engine-cases/c01_confined_one_layer/expected-budget.txt");
    writeFileText(directory / "list.txt",
                  "     3 CALLS TO PCG ROUTINE FOR TIME STEP   1 IN STRESS PERIOD    1\n"
                  "    41 TOTAL ITERATIONS\n" +
                      budget);
    installEngine("echo ' Solving:  Stress period:     1    Time step:     1'\n"
                  "/bin/cp '" +
                  (directory / "list.txt").string() +
                  "' ../mf_post/demo.lst\n"
                  "echo ' Normal termination of simulation'\n");
    const wxString report = page.saveAndRun();
    for (const char* part :
         {"The run ended normally", "MODFLOW-2005", "Wall time", "demo.lst", "Time steps",
          "Volumetric budget at the end of time step 1 of stress period 1", "CONSTANT HEAD",
          "1424.0520", "2943.3694", "1.6482E-02", "3393.3784", "3393.3665", "0.00"}) {
        EXPECT_TRUE(report.Contains(wxString::FromUTF8(part))) << part << "\n" << report;
    }
    // The report marks the time step that converged with yes.
    EXPECT_TRUE(report.Contains("yes")) << "the step converged\n" << report;
}

// engineBody is appended to the fixed script; messageMentions are pieces the report or message box
// must contain.
struct FailedRunCase {
    const char* name;
    const char* engineBody; // nullptr: no engine at all
    std::vector<const char*> messageMentions;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const FailedRunCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ProofExportPageFailedRun : public ProofExportPage,
                                 public testing::WithParamInterface<FailedRunCase> {};

// A run that started is reported in the run report, with its reason and the engine's last
// lines; without an engine nothing ran, and one message says so.
TEST_P(ProofExportPageFailedRun, IsReportedWithItsReasonAndTheLastLines) {
    // With an engine, saveAndRun returns the run report. Without one no run starts, so pressing
    // the button shows a message box instead, and its text is captured. Either way the PCG and
    // name files must already exist.
    readyToRun();
    wxString text;
    if (GetParam().engineBody != nullptr) {
        installEngine(GetParam().engineBody);
        text = page.saveAndRun();
        EXPECT_TRUE(text.Contains("The run failed")) << text;
    } else {
        wxTEST_DIALOG(page.press(Names::saveAndRun), ExpectMessageBox(&text));
    }
    for (const char* part : GetParam().messageMentions) {
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(part))) << part << "\n" << text;
    }
    // The PCG and name files were written before the run.
    EXPECT_TRUE(fs::is_regular_file(pre() / "demo.pcg"));
    EXPECT_TRUE(fs::is_regular_file(pre() / "demo.nam"));
}

// NoEngine must name both mf2005 and veldra-flow. Error exits with 1 after writing to stderr, and
// that line must reach the report. NoConvergence prints normal termination yet fails on the
// convergence line. EmptyHeadFile truncates the fort.45 the fixed part wrote, leaving it at zero
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Engines, ProofExportPageFailedRun,
    testing::Values(
        FailedRunCase{"NoEngine", nullptr, {"mf2005", "veldra-flow"}},
        FailedRunCase{"Error",
                      "echo ' Solving:  Stress period:     1'\n"
                      "echo 'Cannot read demo.dis line 2' >&2\nexit 1\n",
                      {"mf2005", "without a normal termination", "Cannot read demo.dis line 2"}},
        FailedRunCase{"NoConvergence",
                      "echo 'FAILED TO MEET SOLVER CONVERGENCE CRITERIA 1 TIME(S)'\n"
                      "echo ' Normal termination of simulation'\n",
                      {"convergence", "FAILED TO MEET SOLVER CONVERGENCE CRITERIA 1 TIME(S)"}},
        // A full disk: MODFLOW-2005 prints "Normal termination" beside an empty head file.
        FailedRunCase{"EmptyHeadFile",
                      ": > fort.45\necho ' Normal termination of simulation'\n",
                      {"mf2005", "normal termination", "fort.45", "is empty"}}),
    [](const testing::TestParamInfo<FailedRunCase>& info) { return std::string(info.param.name); });

// project says whether New Project runs. packages lists the extensions written under demo, and
// fields are the four solver fields in fillFields order.
struct RefusedRunCase {
    const char* name;
    bool project;
    std::vector<const char*> packages; // package files present
    std::vector<const char*> fields;   // outer, inner, head change, residual
    std::vector<const char*> messageMentions;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const RefusedRunCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ProofExportPageRefusedRun : public ProofExportPage,
                                  public testing::WithParamInterface<RefusedRunCase> {};

// The engine's only action is to create engine-ran, so its absence shows no run started. The pre
// directory files are checked only in cases that created a project.
TEST_P(ProofExportPageRefusedRun, ExplainsAndWritesAndRunsNothing) {
    const RefusedRunCase& refused = GetParam();
    if (refused.project) {
        createProject();
        for (const char* extension : refused.packages) {
            writeFileText(pre() / (std::string("demo.") + extension), "stand-in\n");
        }
    }
    fillFields(refused.fields[0], refused.fields[1], refused.fields[2], refused.fields[3]);
    installEngine("touch " + (directory / "engine-ran").string() + "\n");
    wxString text;
    wxTEST_DIALOG(page.press(Names::saveAndRun), ExpectMessageBox(&text));
    for (const char* part : refused.messageMentions) {
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(part))) << part << "\n" << text;
    }
    EXPECT_FALSE(fs::exists(directory / "engine-ran"));
    if (refused.project) {
        EXPECT_FALSE(fs::exists(pre() / "demo.pcg"));
        EXPECT_FALSE(fs::exists(pre() / "demo.nam"));
    }
}

// PackageFilesMissing writes dis and oc only, so the message must name the four others. EmptyField
// leaves inner iterations blank and expects that field's label.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ProofExportPageRefusedRun,
    testing::Values(
        RefusedRunCase{"BeforeNewProject", false, {}, {"100", "30", "0.1", "0.1"}, {"New Project"}},
        RefusedRunCase{"PackageFilesMissing",
                       true,
                       {"dis", "oc"},
                       {"100", "30", "0.1", "0.1"},
                       {"demo.lpf", "demo.ba6", "demo.rch", "demo.wel"}},
        RefusedRunCase{"EmptyField",
                       true,
                       {"dis", "lpf", "ba6", "rch", "wel", "oc"},
                       {"100", "", "0.1", "0.1"},
                       {"Number of inner iterations"}}),
    [](const testing::TestParamInfo<RefusedRunCase>& info) {
        return std::string(info.param.name);
    });

// --- Transfer results to GIS ---------------------------------------------------------------

class TransferToGis : public ProofExportPage {
protected:
    // A model of 12 columns and 2 rows: each row takes two lines of the head file.
    void modelWithSavedHeads(int periods, int layers) {
        // Georeferences a 12 x 2 grid of 25-unit cells and sets how many stress periods and layers
        // have saved heads; each test writes the head file itself.
        createProject();
        frame->model.columnCount = 12;
        frame->model.rowCount = 2;
        frame->model.xLowerLeft = 3456789.5;
        frame->model.yLowerLeft = 5200000;
        frame->model.cellWidth = 25;
        frame->model.cellHeight = 25;
        frame->model.savedPeriodCount = periods;
        frame->model.savedLayerCount = layers;
    }

    static std::string arrayLines(int array) {
        std::string text;
        for (int line = 0; line < 4; ++line) {
            const int values = line % 2 == 0 ? 10 : 2;
            for (int value = 0; value < values; ++value) {
                text += "  " + std::to_string(array) + std::to_string(line) + ".00    ";
            }
            text += "\n";
        }
        return text;
    }

    fs::path exchange() const { return frame->model.exchangeDirectory; }
};

// What the transfer's one summary showed.
struct SummaryShown {
    wxString headline;
    std::vector<wxString> rows; // "period|layer|file"
    wxString openedFolder;
    wxString unitText;
};

// Reads the summary into shown, which must outlive the dialog because both callbacks hold a
// reference to it. openFolder is replaced so the Open exchange folder button only records the
// folder, and the dialog is then answered with OK.
ExpectDialog<TransferSummaryDialog> readSummary(SummaryShown& shown) {
    return ExpectDialog<TransferSummaryDialog>([&shown](TransferSummaryDialog* summary) {
        shown.headline = summary->headline();
        shown.unitText = summary->unitText();
        for (long row = 0; row < summary->grids()->GetItemCount(); ++row) {
            shown.rows.push_back(summary->gridCell(row, 0) + "|" + summary->gridCell(row, 1) + "|" +
                                 summary->gridCell(row, 2));
        }
        summary->openFolder = [&shown](const wxString& folder) {
            shown.openedFolder = folder;
            return true;
        };
        click(veldra::test::childLabelled(summary, wxT("Open exchange folder")));
        return wxID_OK;
    });
}

// The grids hold the heads in the length unit of the DIS file last written (here feet): one
// row a line. One summary lists them with their stress period and layer.
TEST_F(TransferToGis, WritesEveryGridAndShowsOneSummary) {
    // Two saved periods of one layer read two arrays from fort.45. Files are named by index, P0,
    // P1 and L0, while the rows give the model's saved periods 1 and 3 and layer 2. Heads are
    // divided by the length factor 0.3048 and written to four significant digits: 1 becomes 3.281
    // and 12 becomes 39.37.
    modelWithSavedHeads(2, 1);
    frame->model.lengthFactor = 0.3048;
    frame->model.lengthUnitName = "feet";
    frame->model.savedPeriods = {1, 3};
    frame->model.savedLayers = {2};
    writeFileText(pre() / "fort.45", arrayLines(0) + arrayLines(1));
    SummaryShown shown;
    wxTEST_DIALOG(page.press(Names::transferToGis), readSummary(shown));
    EXPECT_EQ(shown.headline, wxString::FromUTF8("Wrote 2 grids in " + exchange().string()));
    EXPECT_TRUE(shown.unitText.Contains("Heads in feet")) << shown.unitText;
    // Each grid with the stress period and layer its heads belong to.
    EXPECT_EQ(shown.rows, (std::vector<wxString>{"1|2|mfP0L0.asc", "3|2|mfP1L0.asc"}));
    EXPECT_EQ(shown.openedFolder, wxString::FromUTF8(exchange().string()));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("Wrote 2 result grids in " + exchange().string()));
    // The corner and cell size are written in short form, so 5200000 appears as 5.2e+06.
    const std::string header = "ncols         12\nnrows         2\nxllcorner     3456789.5\n"
                               "yllcorner     5.2e+06\ncellsize      25\nNODATA_value  -1e+30\n";
    // Meters 0, 1, 2, 3 and 10, 11, 12, 13 in feet, to four significant digits.
    EXPECT_EQ(readFileText(exchange() / "mfP0L0.asc"),
              header + "0 0 0 0 0 0 0 0 0 0 3.281 3.281\n"
                       "6.562 6.562 6.562 6.562 6.562 6.562 6.562 6.562 6.562 6.562 9.843 9.843\n");
    EXPECT_EQ(readFileText(exchange() / "mfP1L0.asc"),
              header + "32.81 32.81 32.81 32.81 32.81 32.81 32.81 32.81 32.81 32.81 36.09 36.09\n"
                       "39.37 39.37 39.37 39.37 39.37 39.37 39.37 39.37 39.37 39.37 42.65 42.65\n");
}

// Grids of an earlier transfer are in the way: one question for all of them; "Replace"
// writes every grid, "Keep them" writes none and leaves the old ones as they were.
TEST_F(TransferToGis, AsksOnceBeforeReplacingEarlierGrids) {
    // Two periods and two layers need four arrays, 16 lines, in fort.45. Two layer-1 grids already
    // exist. The first press answers the one question with Keep them, so no grid is written and
    // the status bar says kept. The second press answers Replace and gets the summary with all
    // four grids; the earlier file now starts with a real header.
    modelWithSavedHeads(2, 2);
    std::string heads;
    for (int array = 0; array < 4; ++array) {
        heads += arrayLines(array);
    }
    writeFileText(pre() / "fort.45", heads);
    writeFileText(exchange() / "mfP0L1.asc", "earlier\n");
    writeFileText(exchange() / "mfP1L1.asc", "earlier\n");

    wxString question;
    wxTEST_DIALOG(page.press(Names::transferToGis), ExpectQuestion(false, &question));
    EXPECT_TRUE(question.Contains("2 result grids exist already")) << question;
    EXPECT_TRUE(question.Contains("mfP0L1.asc, mfP1L1.asc")) << question;
    EXPECT_EQ(readFileText(exchange() / "mfP1L1.asc"), "earlier\n");
    EXPECT_FALSE(fs::exists(exchange() / "mfP0L0.asc"));
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText().Contains("kept"));

    SummaryShown shown;
    wxTEST_DIALOG(page.press(Names::transferToGis), ExpectQuestion(true), readSummary(shown));
    EXPECT_EQ(shown.rows.size(), 4u);
    EXPECT_EQ(readFileText(exchange() / "mfP1L1.asc").substr(0, 5), "ncols");
}

// arraysInHeadFile of -1 leaves fort.45 absent; 0 or more writes that many four-line arrays.
struct RefusedTransferCase {
    const char* name;
    bool project;
    int periods;
    int layers;
    int arraysInHeadFile; // -1: no head file
    std::vector<const char*> messageMentions;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const RefusedTransferCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

class TransferToGisRefused : public TransferToGis,
                             public testing::WithParamInterface<RefusedTransferCase> {};

// Every refusal comes in a message box with the same opening line, and the exchange directory
// stays empty whenever a project exists.
TEST_P(TransferToGisRefused, ExplainsBeforeWritingAnyGrid) {
    const RefusedTransferCase& refused = GetParam();
    if (refused.project) {
        modelWithSavedHeads(refused.periods, refused.layers);
        if (refused.arraysInHeadFile >= 0) {
            std::string heads;
            for (int array = 0; array < refused.arraysInHeadFile; ++array) {
                heads += arrayLines(array);
            }
            writeFileText(pre() / "fort.45", heads);
        }
    }
    wxString text;
    wxTEST_DIALOG(page.press(Names::transferToGis), ExpectMessageBox(&text));
    EXPECT_TRUE(text.StartsWith("The result grids were not written:\n")) << text;
    for (const char* part : refused.messageMentions) {
        EXPECT_TRUE(text.Contains(wxString::FromUTF8(part))) << part << "\n" << text;
    }
    if (refused.project) {
        EXPECT_TRUE(fs::is_empty(exchange()));
    }
}

// NothingSaved has zero saved periods and points to Output Control. HeadFileTooShort writes 3
// arrays, 3 x 4 = 12 lines, while 2 periods x 2 layers need 16, and the message gives both counts.
INSTANTIATE_TEST_SUITE_P(
    Reasons, TransferToGisRefused,
    testing::Values(
        RefusedTransferCase{"BeforeNewProject", false, 0, 0, -1, {"New Project"}},
        RefusedTransferCase{"NothingSaved", true, 0, 2, 2, {"Output Control"}},
        RefusedTransferCase{"NoHeadFile", true, 1, 2, -1, {"fort.45", "does not exist"}},
        RefusedTransferCase{"HeadFileTooShort", true, 2, 2, 3, {"fort.45", "12 lines", "16"}}),
    [](const testing::TestParamInfo<RefusedTransferCase>& info) {
        return std::string(info.param.name);
    });

} // namespace
