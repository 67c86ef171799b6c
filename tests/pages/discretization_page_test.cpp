#include "views/cross_section_window.h"
#include "dialogs/timesets.h"
#include "support/temp_dir.h"

#include "pages/list_entries.h"
#include "support/core/temporary_directory.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using veldra::test::click;
using veldra::test::ExpectDialog;
using veldra::test::ExpectFileCancelled;
using veldra::test::ExpectFileChosen;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
using veldra::test::TemporaryDirectory;
using veldra::test::toggle;
namespace fs = std::filesystem;

namespace {

const char* const kTopGrid = "ncols         3\nnrows         2\nxllcorner     0\n"
                             "yllcorner     0\ncellsize      100\nNODATA_value  -9999\n"
                             "10 11 12 \n13 14 15 \n";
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
    void SetUp() override {
        frame->model.projectDirectory = (directory / "model1").string();
        frame->model.preDirectory = (directory / "model1" / "mf_pre").string();
        frame->model.projectName = "model1";
        fs::create_directories(frame->model.preDirectory);
        topPath = write("top.asc", kTopGrid);
        bottomPath = write("bottom.asc", kBottomGrid);
    }

    std::string write(const std::string& name, const std::string& text) const {
        const fs::path path = directory / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    void insertSurface(const std::string& path) {
        wxTEST_DIALOG(click(frame->WxButtonInsertLayerBottom), ExpectFileChosen(path));
    }

    void insertPeriod(const wxString& length, const wxString& step, const wxString& state) {
        wxTEST_DIALOG(click(frame->WxButtonInsertPeriod),
                      veldra::test::answerStressPeriod(length, step, state));
    }

    fs::path disPath() const { return directory / "model1" / "mf_pre" / "model1.dis"; }

    std::vector<wxString> entries(const wxListBox* list) const {
        std::vector<wxString> result;
        for (const std::string& entry : entriesOf(list)) {
            result.push_back(wxString::FromUTF8(entry));
        }
        return result;
    }

    TemporaryDirectory directory;
    FrameHolder frame;
    std::string topPath;
    std::string bottomPath;
};

TEST_F(DiscretizationPageTest, HasItsControlsWithNamesIdsLabelsAndFonts) {
    const struct {
        int id;
        const char* name;
        const char* label;
        int boldPoints; // 0: default font
    } controls[] = {
        {1037, "listBox", "", 0},
        {1038, "WxStaticTextTopLayerBottoms", "Top", 10},
        {1039, "WxStaticTextBottomLayersBottom", "Bottom", 10},
        {1041, "WxStaticTextSpatialDiscret", "Spatial discretization:", 12},
        {1042, "WxStaticTextTimeDiscret", "Time discretization:", 12},
        {1043, "WxStaticTextEriodsDefStart", "Start", 10},
        {1044, "WxStaticTextPeriodsDefEnd", "End", 10},
        {1045, "listBox", "", 0},
        {1046, "WxButtonInsertLayerBottom", "Insert", 0},
        {1047, "WxButtonInsertPeriod", "Insert", 0},
        {1048, "WxButtonSaveDisFile", "Save to MODFLOW", 0},
        {1049, "WxButtonShowStructure", "Show structure", 0},
        {1050, "WxButtonDelLayerBottoms", "Delete", 0},
        {1051, "WxButtonDelStressPeriods", "Delete", 0},
        {1052, "WxChoiceLengthUnit", "", 0},
        {1053, "WxStaticTextLengthUnits", "Length units:", 0},
        {1054, "WxStaticTextTimeUnits", "Time units:", 0},
        {1055, "WxChoiceTimeUnits", "", 0},
    };
    wxPanel* page = frame->WxNoteBookPageDiscretization;
    ASSERT_EQ(frame->WxNotebook1->GetPageText(0), "Discretization");
    const wxFont defaultFont = page->GetFont();
    for (const auto& expected : controls) {
        wxWindow* control = page->FindWindow(expected.id);
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_EQ(control->GetParent(), page) << expected.name;
        EXPECT_EQ(control->GetName(), expected.name) << expected.id;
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
    const std::vector<wxString> lengthUnits = {"undefined", "feet", "meters", "centimeters"};
    const std::vector<wxString> timeUnits = {"undefined", "seconds", "minutes",
                                             "hours",     "days",    "years"};
    const wxArrayString lengthItems = frame->WxChoiceLengthUnit->GetStrings();
    const wxArrayString timeItems = frame->WxChoiceTimeUnits->GetStrings();
    EXPECT_EQ(std::vector<wxString>(lengthItems.begin(), lengthItems.end()), lengthUnits);
    EXPECT_EQ(std::vector<wxString>(timeItems.begin(), timeItems.end()), timeUnits);
    EXPECT_EQ(frame->WxChoiceLengthUnit->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(frame->WxChoiceTimeUnits->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(frame->WxListBoxLayerBottoms->IsEmpty());
    EXPECT_TRUE(frame->WxListBoxStressPeriods->IsEmpty());
}

// Every control lies inside the page and none covers another.
TEST_F(DiscretizationPageTest, ControlsFitThePageWithoutOverlapping) {
    // Shown, so that GTK measures the labels with their own fonts.
    frame->Show();
    veldra::test::processPendingEvents();
    wxPanel* page = frame->WxNoteBookPageDiscretization;
    const wxRect pageArea(wxPoint(0, 0), page->GetSize());
    const wxWindowList& children = page->GetChildren();
    for (wxWindow* control : children) {
        const wxRect area = control->GetRect();
        if (auto* label = dynamic_cast<wxStaticText*>(control)) {
            label->InvalidateBestSize();
            EXPECT_GE(area.width, control->GetBestSize().x) << control->GetName() << " is cut off";
            EXPECT_GE(area.height, control->GetBestSize().y) << control->GetName() << " is cut off";
        }
        EXPECT_TRUE(pageArea.Contains(area)) << control->GetName() << " at " << area.x << ","
                                             << area.y << " " << area.width << "x" << area.height;
        for (const wxWindow* other : children) {
            if (other != control) {
                EXPECT_FALSE(area.Intersects(other->GetRect()))
                    << control->GetName() << " overlaps " << other->GetName();
            }
        }
    }
    // Left column: surfaces and length units; right column: periods and time units.
    EXPECT_LT(frame->WxListBoxLayerBottoms->GetRect().GetRight(),
              frame->WxListBoxStressPeriods->GetPosition().x);
    EXPECT_LT(frame->WxChoiceLengthUnit->GetRect().GetRight(),
              frame->WxChoiceTimeUnits->GetPosition().x);
    EXPECT_GT(frame->WxButtonSaveDisFile->GetPosition().y,
              frame->WxChoiceTimeUnits->GetRect().GetBottom());
}

TEST_F(DiscretizationPageTest, SurfaceInsertsAppendInOrderAndDeleteEmpties) {
    const std::string secondBottom = write("bottom2.asc", kBottomGrid);
    for (const std::string& path : {topPath, bottomPath, secondBottom}) {
        insertSurface(path);
    }
    EXPECT_EQ(entries(frame->WxListBoxLayerBottoms),
              (std::vector<wxString>{topPath, bottomPath, secondBottom}));
    EXPECT_EQ(frame->model.surfaceCount, 3);
    EXPECT_EQ(frame->model.layerCount(), 2);

    frame->WxListBoxLayerBottoms->SetSelection(1);
    click(frame->WxButtonDelLayerBottoms);
    EXPECT_TRUE(frame->WxListBoxLayerBottoms->IsEmpty());
    EXPECT_EQ(frame->model.surfaceCount, 0);
}

TEST_F(DiscretizationPageTest, CancelledInsertsAppendNothing) {
    insertSurface(topPath);
    // The chooser still remembers topPath: a cancel must not append it again.
    wxTEST_DIALOG(click(frame->WxButtonInsertLayerBottom), ExpectFileCancelled());
    EXPECT_EQ(entries(frame->WxListBoxLayerBottoms), (std::vector<wxString>{topPath}));
    EXPECT_EQ(frame->model.surfaceCount, 1);

    insertPeriod("30", "1", "Ss");
    wxTEST_DIALOG(click(frame->WxButtonInsertPeriod),
                  ExpectDialog<TimePeriodSettings>([](TimePeriodSettings* dialog) {
                      dialog->WxEditLengthStressPeriod->SetValue("365");
                      toggle(dialog->WxCheckBoxTransient, true);
                      dialog->Close();
                      return dialog->GetReturnCode();
                  }));
    EXPECT_EQ(entries(frame->WxListBoxStressPeriods), (std::vector<wxString>{"30 1 Ss"}));
    EXPECT_EQ(frame->model.stressPeriodCount, 1);
}

TEST_F(DiscretizationPageTest, PeriodInsertsAppendEntriesAndDeleteEmpties) {
    insertPeriod("30", "1", "Ss");
    insertPeriod("365", "30", "Tr");
    EXPECT_EQ(entries(frame->WxListBoxStressPeriods),
              (std::vector<wxString>{"30 1 Ss", "365 30 Tr"}));
    EXPECT_EQ(frame->model.stressPeriodCount, 2);

    click(frame->WxButtonDelStressPeriods);
    EXPECT_TRUE(frame->WxListBoxStressPeriods->IsEmpty());
    EXPECT_EQ(frame->model.stressPeriodCount, 0);
}

TEST_F(DiscretizationPageTest, SaveWritesTheDisFileAndFixesTheModel) {
    insertSurface(topPath);
    insertSurface(bottomPath);
    insertPeriod("30", "1", "Ss");
    frame->WxChoiceLengthUnit->SetSelection(2);
    frame->WxChoiceTimeUnits->SetSelection(4);

    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveDisFile), ExpectMessageBox(&message));

    EXPECT_EQ(message, "Modflow file exported");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("Wrote model1.dis in " + disPath().parent_path().string()));
    EXPECT_EQ(readFileText(disPath()), kExpectedDis);
    const ModelState& model = frame->model;
    EXPECT_TRUE(model.disWritten);
    EXPECT_EQ(model.rowCount, 2);
    EXPECT_EQ(model.columnCount, 3);
    EXPECT_EQ(model.cellCount, 6);
    EXPECT_EQ(model.cellWidth, 100.0);
    EXPECT_EQ(model.timeStepCounts, std::vector<int>{30});
    EXPECT_EQ(model.horConductKinds.size(), 2u);
    EXPECT_EQ(model.rechargeKinds.size(), 1u);
}

TEST_F(DiscretizationPageTest, UndefinedUnitsWarnBeforeTheFileIsWritten) {
    insertSurface(topPath);
    insertSurface(bottomPath);
    insertPeriod("30", "1", "Ss");
    frame->WxChoiceLengthUnit->SetSelection(0);

    wxString first;
    wxString second;
    wxString third;
    wxTEST_DIALOG(click(frame->WxButtonSaveDisFile), ExpectMessageBox(&first),
                  ExpectMessageBox(&second), ExpectMessageBox(&third));

    EXPECT_EQ(first, "Please set length units!");
    EXPECT_EQ(second, "Please set time units!");
    EXPECT_EQ(third, "Modflow file exported");
    EXPECT_EQ(frame->model.lengthFactor, 1.0);
    EXPECT_TRUE(fs::exists(disPath()));
}

TEST_F(DiscretizationPageTest, BadPeriodIsReportedAndNothingIsWritten) {
    insertSurface(topPath);
    insertSurface(bottomPath);
    insertPeriod("30", "1", "Ss");
    insertPeriod("1", "2", "Tr");
    frame->WxChoiceLengthUnit->SetSelection(2);
    frame->WxChoiceTimeUnits->SetSelection(4);

    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveDisFile), ExpectMessageBox(&message));

    EXPECT_TRUE(message.StartsWith("model1.dis was not written:\n")) << message;
    EXPECT_TRUE(message.Contains("Stress period 2 (\"1 2 Tr\")")) << message;
    EXPECT_FALSE(fs::exists(disPath()));
    EXPECT_FALSE(frame->model.disWritten);
    EXPECT_TRUE(frame->model.timeStepCounts.empty());
}

TEST_F(DiscretizationPageTest, FileThatCannotBeWrittenIsReportedAndChangesNothing) {
    insertSurface(topPath);
    insertPeriod("30", "1", "Ss");
    frame->WxChoiceLengthUnit->SetSelection(2);
    frame->WxChoiceTimeUnits->SetSelection(4);
    fs::remove_all(frame->model.preDirectory);

    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveDisFile), ExpectMessageBox(&message));

    EXPECT_TRUE(message.Contains("model1.dis")) << message;
    EXPECT_TRUE(message.StartsWith("model1.dis was not written:")) << message;
    EXPECT_FALSE(frame->model.disWritten);
    EXPECT_EQ(frame->model.rowCount, 0);
}

TEST_F(DiscretizationPageTest, ShowStructureWritesChosenPathWithPrjAppended) {
    // Created before the chooser first lists the directory, so that the chooser sees it.
    const std::string chosen = write("demo.txt", "demo");
    insertSurface(topPath);
    insertSurface(bottomPath);

    wxString notice;
    wxTEST_DIALOG(click(frame->WxButtonShowStructure), ExpectMessageBox(&notice),
                  ExpectFileChosen(chosen));

    EXPECT_EQ(notice, "Only preliminary yet");
    EXPECT_EQ(
        frame->GetStatusBar()->GetStatusText(),
        wxString::FromUTF8("Wrote demo.txt.prj in " + fs::path(chosen).parent_path().string()));
    EXPECT_EQ(readFileText(chosen + ".prj"),
              "2 EG\n" + topPath + "\n" + bottomPath +
                  "\n70\n30\n10000\n5000\n500\nC:\\\n8000\n2000\n2000\n2000\n500\n");
    EXPECT_EQ(readFileText(chosen), "demo") << "the chosen file itself is left alone";
    // Then the structure is shown as a cross-section of the two surfaces.
    const auto& children = frame->GetChildren();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](wxWindow* child) {
        return dynamic_cast<CrossSectionWindow*>(child) != nullptr;
    }));
}

TEST_F(DiscretizationPageTest, ShowStructureCancelledWritesNothing) {
    insertSurface(topPath);
    wxTEST_DIALOG(click(frame->WxButtonShowStructure), ExpectMessageBox(), ExpectFileCancelled());
    for (const auto& file : fs::recursive_directory_iterator(directory.path())) {
        EXPECT_NE(file.path().extension(), ".prj") << file.path();
    }
}

} // namespace
