// The demo model of the GIS example, entered page by page through the real handlers as its
// recipe says, written, run with veldra-flow and transferred back to grids; every file is
// compared with what VELDRA must produce from it.

#include "dialogs/run_report_dialog.h"
#include "dialogs/transfer_summary_dialog.h"
#include "input/text_file.h"
#include "results/list_file_report.h"
#include "support/gui/demo_recipe.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/engine_on_path.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/result_grid_check.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace veldra::test;

const fs::path kDemoInputs = fs::path(VELDRA_EXAMPLES_DIR) / "demo";
const fs::path kDemoExpected = fs::path(VELDRA_TEST_DATA_DIR) / "demo" / "expected";

class DemoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kDemoInputs, work.path() / "inputs", fs::copy_options::recursive);
        project = work.path() / "demo";
    }

    void newProject() {
        frame->newProjectChooser = [this](const wxString&) {
            return std::optional<std::string>(project.string());
        };
        chooseMenu(frame.get(), "File", "New Project");
    }

    void runModel() {
        TempDir engineDirectory;
        EngineOnPath engine(engineDirectory.path());
        // The run ends with its report and nothing else: any other dialog fails the test.
        wxTEST_DIALOG(ProofExportPage(frame.get()).press(ProofExportPage::Names::saveAndRun),
                      ExpectDialog<RunReportDialog>([this](RunReportDialog* report) {
                          runReport = report->reportText();
                          screenshotIfAsked(report, "run-report.png");
                          return wxID_OK;
                      }));
    }

    // The transfer shows one summary and asks nothing while no grid is in the way.
    void transfer() {
        wxTEST_DIALOG(ProofExportPage(frame.get()).press(ProofExportPage::Names::transferToGis),
                      ExpectDialog<TransferSummaryDialog>([this](TransferSummaryDialog* summary) {
                          summaryHeadline = summary->headline();
                          for (long row = 0; row < summary->grids()->GetItemCount(); ++row) {
                              summaryRows.push_back(summary->gridCell(row, 0) + "|" +
                                                    summary->gridCell(row, 1) + "|" +
                                                    summary->gridCell(row, 2));
                          }
                          screenshotIfAsked(summary, "transfer-summary.png");
                          return wxID_OK;
                      }));
    }

    // With VELDRA_SCREENSHOT_DIR set, shows `window` and saves a picture of the screen there.
    void screenshotIfAsked(wxWindow* window, const std::string& name) {
        const char* directory = std::getenv("VELDRA_SCREENSHOT_DIR");
        if (directory == nullptr) {
            return;
        }
        window->Show();
        window->Raise();
        window->Refresh();
        for (int i = 0; i < 25; ++i) {
            window->Update();
            wxTheApp->Yield(true);
            wxMilliSleep(20);
        }
        // The X server's own picture of the screen (ImageMagick's import).
        const fs::path file = fs::path(directory) / name;
        const std::string command = "/usr/bin/import -window root '" + file.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }

    // With VELDRA_SCREENSHOT_DIR set, shows the filled window and saves a picture of each
    // page there, for looking at the layout by eye.
    void saveScreenshotsIfAsked() {
        if (std::getenv("VELDRA_SCREENSHOT_DIR") == nullptr) {
            return;
        }
        frame->Show();
        wxNotebook* notebook = notebookOf(frame.get());
        for (std::size_t page = 0; page < notebook->GetPageCount(); ++page) {
            notebook->SetSelection(page);
            screenshotIfAsked(frame.get(), "page" + std::to_string(page + 1) + ".png");
        }
    }

    wxString runReport;
    wxString summaryHeadline;
    std::vector<wxString> summaryRows;

    TempDir work;
    fs::path project;
    FrameHolder frame;
};

TEST_F(DemoEndToEnd, RecipeGivesTheExpectedModelFilesAndResultGrids) {
    newProject();
    enterDemoRecipe(frame.get(), work.path() / "inputs");
    runModel();
    transfer();
    saveScreenshotsIfAsked();

    // The run report shows the engine, every time step converged and the budget's numbers
    // exactly as the list file prints them.
    EXPECT_TRUE(runReport.Contains("The run ended normally")) << runReport;
    EXPECT_TRUE(runReport.Contains("veldra-flow")) << runReport;
    std::string list;
    std::string problem;
    ASSERT_TRUE(veldra::readWholeFile((project / "mf_post" / "demo.lst").string(), list, problem))
        << problem;
    const veldra::ListFileReport listed = veldra::readListFileReport(list);
    ASSERT_EQ(listed.steps.size(), 7u);
    EXPECT_FALSE(runReport.Contains("failed")) << runReport;
    const std::string lastBudget = list.substr(list.rfind("VOLUMETRIC BUDGET"));
    int amountsSeen = 0;
    std::istringstream lines(lastBudget.substr(0, lastBudget.find("PERCENT DISCREPANCY")));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t name = line.find_first_not_of(' ');
        if (name == std::string::npos ||
            !(line.compare(name, 8, "TOTAL IN") == 0 || line.compare(name, 9, "TOTAL OUT") == 0 ||
              line.compare(name, 8, "RECHARGE") == 0 || line.compare(name, 5, "WELLS") == 0)) {
            continue;
        }
        // "NAME =   cumulative   NAME =   rate": the two amounts as the list file prints them.
        std::istringstream first(line.substr(line.find('=') + 1));
        std::istringstream second(line.substr(line.rfind('=') + 1));
        std::string cumulative;
        std::string rate;
        first >> cumulative;
        second >> rate;
        ++amountsSeen;
        EXPECT_TRUE(runReport.Contains(wxString(cumulative))) << line;
        EXPECT_TRUE(runReport.Contains(wxString(rate))) << line;
    }
    EXPECT_EQ(amountsSeen, 6) << "recharge and wells in and out, and the two totals";
    for (const veldra::StepSummary& step : listed.steps) {
        EXPECT_TRUE(step.converged);
    }

    // One summary lists the four grids with their stress period and layer.
    EXPECT_EQ(summaryHeadline,
              wxString::FromUTF8("Wrote 4 grids in " + (project / "exchange").string()));
    EXPECT_EQ(summaryRows, (std::vector<wxString>{"1|1|mfP0L0.asc", "1|2|mfP0L1.asc",
                                                  "2|1|mfP1L0.asc", "2|2|mfP1L1.asc"}));

    for (const auto& expected : fs::directory_iterator(kDemoExpected / "mf_pre")) {
        const fs::path written = project / "mf_pre" / expected.path().filename();
        EXPECT_EQ(readFileText(written), readFileText(expected.path()))
            << written << " differs from " << expected.path();
    }

    const char* grids[] = {"mfP0L0.asc", "mfP0L1.asc", "mfP1L0.asc", "mfP1L1.asc"};
    for (int g = 0; g < 4; ++g) {
        const fs::path written = project / "exchange" / grids[g];
        // Heads agree with the reference run to one unit of their fourth significant digit.
        expectMatchesReferenceGrid(written, kDemoExpected / "exchange" / grids[g], 1);
    }
}

} // namespace
