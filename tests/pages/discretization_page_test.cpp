/*
 * Tests the discretization page, where layer surfaces (ESRI grids, top first) and stress periods
 * are gathered in lists and length and time units are chosen. Saving writes <projectName>.dis into
 * the pre directory and fills the model's rows, columns, cell count, cell width and time-step
 * counts. Each test starts from a window whose project model1 has an existing mf_pre directory,
 * with a top grid and a bottom grid of 2 rows, 3 columns and cell size 100. Dialogs are answered
 * through wxTEST_DIALOG expectations, so an unexpected dialog fails the test. "Show structure"
 * writes a .prj file beside a chosen file and opens a cross-section window.
 */
#include "dialogs/timesets.h"
#include "support/temp_dir.h"
#include "views/cross_section_window.h"

#include "pages/list_entries.h"
#include "support/core/temporary_directory.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using veldra::test::DiscretizationPage;
using veldra::test::ExpectDialog;
using veldra::test::ExpectFileCancelled;
using veldra::test::ExpectFileChosen;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
using veldra::test::messages;
using veldra::test::onlyMessage;
using veldra::test::TemporaryDirectory;
namespace fs = std::filesystem;

namespace {

// The top surface, with heights 10 to 15 row by row.
const char* const kTopGrid = "ncols         3\nnrows         2\nxllcorner     0\n"
                             "yllcorner     0\ncellsize      100\nNODATA_value  -9999\n"
                             "10 11 12 \n13 14 15 \n";
// The bottom surface has the same header as the top one, so both describe the same grid; its
// heights run from 0 to 5.
const char* const kBottomGrid = "ncols         3\nnrows         2\nxllcorner     0\n"
                                "yllcorner     0\ncellsize      100\nNODATA_value  -9999\n"
                                "0 1 2 \n3 4 5 \n";

// The expected DIS file of the two grids above with "meters", "days" and the entry 30 1 Ss.
const char* const kExpectedDis = "1 2 3 1 1 2\n0 \nCONSTANT 100\nCONSTANT 100\n"
                                 "INTERNAL 1.0 (FREE) 12\n10 11 12 \n13 14 15 \n"
                                 "INTERNAL 1.0 (FREE) 12\n0 1 2 \n3 4 5 \n2.592e+06 30 1 Ss\n";

// The page of a main window with a project whose mf_pre directory exists.
class DiscretizationPageTest : public ::testing::Test {
protected:
    // Makes the pre directory, because the save writes there and fails without it, then writes
    // both grids as input files.
    void SetUp() override {
        frame->model.projectDirectory = (directory / "model1").string();
        frame->model.preDirectory = (directory / "model1" / "mf_pre").string();
        frame->model.projectName = "model1";
        fs::create_directories(frame->model.preDirectory);
        topPath = write("top.asc", kTopGrid);
        bottomPath = write("bottom.asc", kBottomGrid);
    }

    // Binary mode writes the text byte for byte, without newline translation, and the path is
    // returned for the insert calls.
    std::string write(const std::string& name, const std::string& text) const {
        const fs::path path = directory / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // The place where a successful save must leave the DIS file:
    // <project>/mf_pre/<projectName>.dis.
    fs::path disPath() const { return directory / "model1" / "mf_pre" / "model1.dis"; }

    using Names = DiscretizationPage::Names;
    TemporaryDirectory directory;
    FrameHolder frame;
    // Built after frame, because the page driver needs the frame's window and members start in the
    // order they are declared.
    DiscretizationPage page{frame.get()};
    std::string topPath;
    std::string bottomPath;
};

// An empty label is not checked, and a boldPoints of 0 means the control keeps the page's default
// font weight.
TEST_F(DiscretizationPageTest, HasItsControlsWithNamesLabelsAndFonts) {
    const struct {
        const char* name;
        const char* label;
        int boldPoints; // 0: default font
    } controls[] = {
        {Names::layerSurfaces, "", 0},
        {Names::surfacesTopLabel, "Top", 10},
        {Names::surfacesBottomLabel, "Bottom", 10},
        {Names::spaceCaption, "Spatial discretization:", 12},
        {Names::timeCaption, "Time discretization:", 12},
        {Names::periodsStartLabel, "Start", 10},
        {Names::periodsEndLabel, "End", 10},
        {Names::stressPeriods, "", 0},
        {Names::insertSurface, "Insert", 0},
        {Names::insertPeriod, "Insert", 0},
        {Names::saveToModflow, "Save to MODFLOW", 0},
        {Names::showStructure, "Show structure", 0},
        {Names::deleteSurfaces, "Delete", 0},
        {Names::deletePeriods, "Delete", 0},
        {Names::lengthUnit, "", 0},
        {Names::lengthUnitLabel, "Length units:", 0},
        {Names::timeUnitLabel, "Time units:", 0},
        {Names::timeUnit, "", 0},
    };
    // The discretization page must be the notebook's first tab.
    ASSERT_EQ(veldra::test::notebookOf(frame.get())->GetPageText(0), "Discretization");
    const wxFont defaultFont = page.page()->GetFont();
    for (const auto& expected : controls) {
        wxWindow* control = page.window(expected.name);
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_EQ(control->GetParent(), page.page()) << expected.name;
        // Only non-empty labels are compared, because lists and choices carry no label text.
        if (*expected.label != '\0') {
            EXPECT_EQ(control->GetLabel(), expected.label) << expected.name;
        }
        const wxFont font = control->GetFont();
        if (expected.boldPoints > 0) {
            EXPECT_EQ(font.GetPointSize(), expected.boldPoints) << expected.name;
            EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD) << expected.name;
        } else {
            EXPECT_EQ(font.GetWeight(), defaultFont.GetWeight()) << expected.name;
        }
    }
    // The choice lists must hold exactly these entries, in this order.
    const std::vector<wxString> lengthUnits = {"undefined", "feet", "meters", "centimeters"};
    const std::vector<wxString> timeUnits = {"undefined", "seconds", "minutes",
                                             "hours",     "days",    "years"};
    EXPECT_EQ(page.items(Names::lengthUnit), lengthUnits);
    EXPECT_EQ(page.items(Names::timeUnit), timeUnits);
    // No unit is preselected, so wxNOT_FOUND is expected until the user chooses one.
    EXPECT_EQ(page.control<wxChoice>(Names::lengthUnit)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page.control<wxChoice>(Names::timeUnit)->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(page.shownEntries(Names::layerSurfaces).empty());
    EXPECT_TRUE(page.shownEntries(Names::stressPeriods).empty());
}

// Every control lies inside the page and none covers another.
TEST_F(DiscretizationPageTest, ControlsFitThePageWithoutOverlapping) {
    // Shown, so that GTK measures the labels with their own fonts.
    frame->Show();
    // Lets the pending size and layout events run, so the rectangles below are final.
    veldra::test::processPendingEvents();
    const wxRect pageArea(wxPoint(0, 0), page.page()->GetSize());
    const wxWindowList& children = page.page()->GetChildren();
    for (wxWindow* control : children) {
        const wxRect area = control->GetRect();
        if (auto* label = dynamic_cast<wxStaticText*>(control)) {
            // Drops the cached best size, so it is measured again with the font the shown label
            // really uses.
            label->InvalidateBestSize();
            // A label narrower or lower than its best size would cut off its text.
            EXPECT_GE(area.width, control->GetBestSize().x) << control->GetName() << " is cut off";
            EXPECT_GE(area.height, control->GetBestSize().y) << control->GetName() << " is cut off";
        }
        EXPECT_TRUE(pageArea.Contains(area)) << control->GetName() << " at " << area.x << ","
                                             << area.y << " " << area.width << "x" << area.height;
        // Compares every pair of children, each pair twice, so any overlap is reported from both
        // sides.
        for (const wxWindow* other : children) {
            if (other != control) {
                EXPECT_FALSE(area.Intersects(other->GetRect()))
                    << control->GetName() << " overlaps " << other->GetName();
            }
        }
    }
    // Left column: surfaces and length units; right column: periods and time units.
    const auto area = [this](const char* name) { return page.window(name)->GetRect(); };
    // The surfaces list ends left of the periods list, and the length-unit choice ends left of the
    // time-unit choice.
    EXPECT_LT(area(Names::layerSurfaces).GetRight(), area(Names::stressPeriods).x);
    EXPECT_LT(area(Names::lengthUnit).GetRight(), area(Names::timeUnit).x);
    // The save button sits below the unit choices.
    EXPECT_GT(area(Names::saveToModflow).y, area(Names::timeUnit).GetBottom());
}

TEST_F(DiscretizationPageTest, SurfaceInsertsAppendInOrderAndDeleteEmpties) {
    const std::string secondBottom = write("bottom2.asc", kBottomGrid);
    for (const std::string& path : {topPath, bottomPath, secondBottom}) {
        page.insertSurface(path);
    }
    EXPECT_EQ(page.surfaces(), (std::vector<std::string>{topPath, bottomPath, secondBottom}));
    // Three surfaces count as 3 and give 2 layers, one fewer than the surfaces.
    EXPECT_EQ(frame->model.surfaceCount, 3);
    EXPECT_EQ(frame->model.layerCount(), 2);

    // A selected entry does not narrow the delete: the whole list is emptied.
    page.selectEntry(Names::layerSurfaces, 1);
    page.deleteSurfaces();
    EXPECT_TRUE(page.shownEntries(Names::layerSurfaces).empty());
    EXPECT_EQ(frame->model.surfaceCount, 0);
}

TEST_F(DiscretizationPageTest, CancelledInsertsAppendNothing) {
    page.insertSurface(topPath);
    // The chooser still remembers topPath: a cancel must not append it again.
    wxTEST_DIALOG(page.press(Names::insertSurface), ExpectFileCancelled());
    EXPECT_EQ(page.surfaces(), (std::vector<std::string>{topPath}));
    EXPECT_EQ(frame->model.surfaceCount, 1);

    page.insertPeriod("30", "1", "Ss");
    // The dialog is closed after typing, not confirmed, so its values must be dropped.
    wxTEST_DIALOG(page.press(Names::insertPeriod),
                  ExpectDialog<TimePeriodSettings>([](TimePeriodSettings* dialog) {
                      using Dialog = veldra::test::StressPeriodDialogControls;
                      const veldra::test::WindowDriver answer(dialog, "the stress period dialog");
                      answer.type(Dialog::periodLength, "365");
                      answer.tick(Dialog::transient);
                      dialog->Close();
                      return dialog->GetReturnCode();
                  }));
    // Only the entry inserted directly stays, and the period count stays 1.
    EXPECT_EQ(page.periods(), (std::vector<std::string>{"30 1 Ss"}));
    EXPECT_EQ(frame->model.stressPeriodCount, 1);
}

TEST_F(DiscretizationPageTest, PeriodInsertsAppendEntriesAndDeleteEmpties) {
    // Each period entry keeps its three parts joined by single spaces.
    page.insertPeriod("30", "1", "Ss");
    page.insertPeriod("365", "30", "Tr");
    EXPECT_EQ(page.periods(), (std::vector<std::string>{"30 1 Ss", "365 30 Tr"}));
    EXPECT_EQ(frame->model.stressPeriodCount, 2);

    page.deletePeriods();
    EXPECT_TRUE(page.shownEntries(Names::stressPeriods).empty());
    EXPECT_EQ(frame->model.stressPeriodCount, 0);
}

TEST_F(DiscretizationPageTest, SaveWritesTheDisFileAndFixesTheModel) {
    page.insertSurface(topPath);
    page.insertSurface(bottomPath);
    page.insertPeriod("30", "1", "Ss");
    page.chooseLengthUnit("meters");
    page.chooseTimeUnit("days");

    // With both units set, the only message is the export notice.
    EXPECT_EQ(page.saveToModflow(), messages({"Modflow file exported"}));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("Wrote model1.dis in " + disPath().parent_path().string()));
    EXPECT_EQ(readFileText(disPath()), kExpectedDis);
    const ModelState& model = frame->model;
    EXPECT_TRUE(model.disWritten);
    // The model takes 2 rows and 3 columns from the grids, 6 cells from their product, and the
    // cell width 100 from the grids' cellsize.
    EXPECT_EQ(model.rowCount, 2);
    EXPECT_EQ(model.columnCount, 3);
    EXPECT_EQ(model.cellCount, 6);
    EXPECT_EQ(model.cellWidth, 100.0);
    // One time-step count per period, taken from the single entry.
    EXPECT_EQ(model.timeStepCounts, std::vector<int>{30});
    // The save also sizes the kind lists that later pages fill.
    EXPECT_EQ(model.horConductKinds.size(), 2u);
    EXPECT_EQ(model.rechargeKinds.size(), 1u);
}

TEST_F(DiscretizationPageTest, UndefinedUnitsWarnBeforeTheFileIsWritten) {
    page.insertSurface(topPath);
    page.insertSurface(bottomPath);
    page.insertPeriod("30", "1", "Ss");
    page.chooseLengthUnit("undefined");

    // Undefined units each bring a warning first, but the file is still written.
    EXPECT_EQ(page.saveToModflow(), messages({"Please set length units!", "Please set time units!",
                                              "Modflow file exported"}));
    // With the length unit undefined, the length factor stays 1.0.
    EXPECT_EQ(frame->model.lengthFactor, 1.0);
    EXPECT_TRUE(fs::exists(disPath()));
}

TEST_F(DiscretizationPageTest, BadPeriodIsReportedAndNothingIsWritten) {
    page.insertSurface(topPath);
    page.insertSurface(bottomPath);
    page.insertPeriod("30", "1", "Ss");
    // This second entry is rejected when the save checks the periods.
    page.insertPeriod("1", "2", "Tr");
    page.chooseLengthUnit("meters");
    page.chooseTimeUnit("days");

    const wxString message = onlyMessage(page.saveToModflow());

    EXPECT_TRUE(message.StartsWith("model1.dis was not written:\n")) << message;
    // The message names the period by its number, counted from 1, and quotes its entry text.
    EXPECT_TRUE(message.Contains("Stress period 2 (\"1 2 Tr\")")) << message;
    // The save does all or nothing: no file, no written flag and no time-step counts after a
    // rejected period.
    EXPECT_FALSE(fs::exists(disPath()));
    EXPECT_FALSE(frame->model.disWritten);
    EXPECT_TRUE(frame->model.timeStepCounts.empty());
}

TEST_F(DiscretizationPageTest, FileThatCannotBeWrittenIsReportedAndChangesNothing) {
    page.insertSurface(topPath);
    page.insertPeriod("30", "1", "Ss");
    page.chooseLengthUnit("meters");
    page.chooseTimeUnit("days");
    // Without the pre directory, writing the DIS file fails.
    fs::remove_all(frame->model.preDirectory);

    const wxString message = onlyMessage(page.saveToModflow());

    EXPECT_TRUE(message.Contains("model1.dis")) << message;
    EXPECT_TRUE(message.StartsWith("model1.dis was not written:")) << message;
    EXPECT_FALSE(frame->model.disWritten);
    // After the failed write, the model's row count is still 0.
    EXPECT_EQ(frame->model.rowCount, 0);
}

TEST_F(DiscretizationPageTest, ShowStructureWritesChosenPathWithPrjAppended) {
    // Created before the chooser first lists the directory, so that the chooser sees it.
    const std::string chosen = write("demo.txt", "demo");
    page.insertSurface(topPath);
    page.insertSurface(bottomPath);

    wxString notice;
    // The notice box comes first, then the file chooser picks the existing file.
    wxTEST_DIALOG(page.press(Names::showStructure), ExpectMessageBox(&notice),
                  ExpectFileChosen(chosen));

    EXPECT_EQ(notice, "Only preliminary yet");
    EXPECT_EQ(
        frame->GetStatusBar()->GetStatusText(),
        wxString::FromUTF8("Wrote demo.txt.prj in " + fs::path(chosen).parent_path().string()));
    // The .prj file starts with "2 EG" and the two surface paths in list order, followed by fixed
    // lines.
    EXPECT_EQ(readFileText(chosen + ".prj"),
              "2 EG\n" + topPath + "\n" + bottomPath +
                  "\n70\n30\n10000\n5000\n500\nC:\\\n8000\n2000\n2000\n2000\n500\n");
    EXPECT_EQ(readFileText(chosen), "demo") << "the chosen file itself is left alone";
    // Then the structure is shown as a cross-section of the two surfaces.
    const auto& children = frame->GetChildren();
    // The cross-section window opens as a child of the main frame.
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](wxWindow* child) {
        return dynamic_cast<CrossSectionWindow*>(child) != nullptr;
    }));
}

TEST_F(DiscretizationPageTest, ShowStructureCancelledWritesNothing) {
    page.insertSurface(topPath);
    // Cancelling the chooser after the notice must leave no .prj file anywhere in the temporary
    // directory.
    wxTEST_DIALOG(page.press(Names::showStructure), ExpectMessageBox(), ExpectFileCancelled());
    // Searches the whole temporary directory, including subdirectories, for a .prj file.
    for (const auto& file : fs::recursive_directory_iterator(directory.path())) {
        EXPECT_NE(file.path().extension(), ".prj") << file.path();
    }
}

} // namespace
