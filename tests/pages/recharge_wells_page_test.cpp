#include "dialogs/parameters.h"
#include "pages/list_entries.h"
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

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

namespace {

std::vector<std::string> entries(const wxListBox* list) {
    return entriesOf(list);
}

template <class Control> Control* control(wxWindow* dialog, int id) {
    return dynamic_cast<Control*>(dialog->FindWindow(id));
}

// Answers the parameter dialog as a user would: with a typed constant, or with a distribution
// file chosen through its "File..." button, then OK. Notes the value caption it showed and
// whether the layer-type boxes were offered.
struct DialogSeen {
    wxString caption;
    bool layerTypeShown = true;
};

ExpectDialog<paramSetting> answerRecharge(const wxString& constant, const std::string& file,
                                          DialogSeen* seen = nullptr) {
    return ExpectDialog<paramSetting>([constant, file, seen](paramSetting* dialog) {
        if (seen != nullptr) {
            seen->caption =
                control<wxStaticText>(dialog, paramSetting::ID_WXSTATICTEXTPARAMCONSTVALUE)
                    ->GetLabel();
            seen->layerTypeShown =
                control<wxCheckBox>(dialog, paramSetting::ID_WXCHECKBOXLAYERCONFINED)->IsShown() ||
                control<wxCheckBox>(dialog, paramSetting::ID_WXCHECKBOXLAYERCONVERTIBLE)->IsShown();
        }
        if (file.empty()) {
            veldra::test::toggle(
                control<wxCheckBox>(dialog, paramSetting::ID_WXCHECKBOXPARAMSETCONST), true);
            control<wxTextCtrl>(dialog, paramSetting::ID_WXEDITPARAMSETCONSTVALUE)
                ->SetValue(constant);
        } else {
            wxTEST_DIALOG(
                click(control<wxButton>(dialog, paramSetting::ID_WXBUTTONPARAMDISTRIFILECHOOSE)),
                ExpectFileChosen(file));
        }
        click(control<wxButton>(dialog, paramSetting::ID_WXBUTTONPARAMSETTING));
        return dialog->GetReturnCode();
    });
}

const std::string kGrid2x3 = "ncols         3\n"
                             "nrows         2\n"
                             "xllcorner     1000\n"
                             "yllcorner     2000\n"
                             "cellsize      100\n"
                             "NODATA_value  -9999\n"
                             "1 2 3\n"
                             "4 5 6\n";

// A main window whose DIS file has two stress periods, two layers and a grid of 2 rows and
// 3 columns of 100 m with its lower-left corner at (1000, 2000), in a temporary project.
class RechargeWellsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& model = frame->model;
        model.disWritten = true;
        model.surfaceCount = 3;
        model.stressPeriodCount = 2;
        model.timeStepCounts = {1, 1};
        model.rowCount = 2;
        model.columnCount = 3;
        model.cellCount = 6;
        model.cellWidth = model.cellHeight = 100.0;
        model.xLowerLeft = 1000.0;
        model.yLowerLeft = 2000.0;
        model.rechargeKinds = {0, 0};
        model.rechargeConstants = {0.0, 0.0};
        model.preDirectory = project.path().string();
        model.projectName = "model1";
    }

    std::string writeFile(const std::string& name, const std::string& text) const {
        return project.write(name, text);
    }

    void insertWellList(const std::string& path) {
        wxTEST_DIALOG(click(frame->WxButtonWellsInsert), ExpectFileChosen(path));
    }

    wxString save() {
        wxString message;
        wxTEST_DIALOG(click(frame->WxButtonRechWellsSaveModflow), ExpectMessageBox(&message));
        return message;
    }

    TempDir project;
    FrameHolder frame;
};

TEST_F(RechargeWellsPageTest, PageHoldsItsControls) {
    struct Control {
        wxWindow* window;
        int id;
        const char* name;
        const char* label;
        int points; // bold Swiss font of this size; 0 for controls with the default font
    };
    const Control controls[] = {
        {frame->WxStaticTextRechWellsStressPeriodInfo, 1100, "periodCountLabel", "Stress Periods",
         10},
        {frame->WxStaticTextRechWellNUmStressPeriods, 1101, "periodCount", " ", 10},
        {frame->WxButtonRechInsert, 1102, "insertRecharge", "Insert", 0},
        {frame->WxChoiceRechUnits, 1103, "rechargeUnit", "", 0},
        {frame->WxListBoxRecharge, 1104, "recharge", "", 0},
        {frame->WxButtonRechClear, 1105, "deleteRecharge", "Delete", 0},
        {frame->WxStaticTextRechStart, 1106, "rechargeStartLabel", "Start", 10},
        {frame->WxStaticTextRechEnd, 1107, "rechargeEndLabel", "End", 10},
        {frame->WxStaticTextRechargeCaption, 1108, "rechargeCaption", "Recharge:", 12},
        {frame->WxStaticTextWellsCaption, 1109, "wellsCaption", "Wells:", 12},
        {frame->WxListBoxWells, 1110, "wellLists", "", 0},
        {frame->WxButtonWellsInsert, 1111, "insertWellList", "Insert", 0},
        {frame->WxButtonWellsDelete, 1112, "deleteWellLists", "Delete", 0},
        {frame->WxChoiceDischargUnits, 1113, "dischargeUnit", "", 0},
        {frame->WxStaticTextWellsStart, 1114, "wellsStartLabel", "Start", 10},
        {frame->WxStaticTextWellsEnd, 1115, "wellsEndLabel", "End", 10},
        {frame->WxButtonRechWellsSaveModflow, 1116, "saveToModflow", "Save to MODFLOW", 0},
        {frame->WxStaticTextRechUnits, 1117, "rechargeUnitLabel", "Recharge Units:", 8},
        {frame->WxStaticTextDischargeUnits, 1118, "dischargeUnitLabel", "Discharge Units:", 8},
    };
    for (const auto& c : controls) {
        ASSERT_NE(c.window, nullptr) << c.id;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window->GetId(), c.id);
        EXPECT_EQ(c.window->GetName(), wxString(c.name));
        EXPECT_EQ(c.window->GetParent(), frame->WxNoteBookPageRechargeWells);
        if (!dynamic_cast<wxChoice*>(c.window) && !dynamic_cast<wxListBox*>(c.window)) {
            EXPECT_EQ(c.window->GetLabel(), wxString(c.label));
        }
        if (c.points > 0) {
            const wxFont font = c.window->GetFont();
            EXPECT_EQ(font.GetPointSize(), c.points);
            EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
            EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_SWISS);
            // The whole label shows in that font.
            const wxSize text = c.window->GetTextExtent(c.window->GetLabel());
            EXPECT_GE(c.window->GetSize().x, text.x);
            EXPECT_GE(c.window->GetSize().y, text.y);
        }
    }

    const auto items = [](const wxChoice* choice) {
        std::vector<std::string> texts;
        for (const auto& item : choice->GetStrings()) {
            texts.push_back(item.utf8_string());
        }
        return texts;
    };
    EXPECT_EQ(items(frame->WxChoiceRechUnits),
              (std::vector<std::string>{"mm/a", "cm/d", "mm/d", "m/s", "m/d"}));
    EXPECT_EQ(items(frame->WxChoiceDischargUnits),
              (std::vector<std::string>{"m\xc2\xb3/d", "m\xc2\xb3/a", "m\xc2\xb3/s", "l/d", "l/a",
                                        "l/s"}));
    EXPECT_EQ(frame->WxChoiceRechUnits->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(frame->WxChoiceDischargUnits->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(frame->WxListBoxRecharge->IsEmpty());
    EXPECT_TRUE(frame->WxListBoxWells->IsEmpty());

    // Recharge on the left, wells on the right; "Start" and "End" beside the top and bottom of
    // each list; the count reads before "Stress Periods" along the bottom.
    const wxRect recharge = frame->WxListBoxRecharge->GetRect();
    const wxRect wells = frame->WxListBoxWells->GetRect();
    EXPECT_LT(recharge.GetRight(), wells.GetLeft());
    EXPECT_LT(frame->WxStaticTextRechStart->GetRect().GetRight(), recharge.GetLeft());
    EXPECT_LT(frame->WxStaticTextWellsStart->GetRect().GetRight(), wells.GetLeft());
    EXPECT_LT(frame->WxStaticTextRechStart->GetPosition().y,
              frame->WxStaticTextRechEnd->GetPosition().y);
    EXPECT_GT(frame->WxStaticTextRechUnits->GetPosition().y, recharge.GetBottom());
    EXPECT_GT(frame->WxStaticTextDischargeUnits->GetPosition().y, wells.GetBottom());
    EXPECT_LT(frame->WxStaticTextRechWellNUmStressPeriods->GetPosition().x,
              frame->WxStaticTextRechWellsStressPeriodInfo->GetPosition().x);
    EXPECT_GT(frame->WxButtonRechWellsSaveModflow->GetPosition().y, recharge.GetBottom());
    // Unit labels stand left of their choices, and nothing leaves the page.
    EXPECT_LT(frame->WxStaticTextRechUnits->GetRect().GetRight(),
              frame->WxChoiceRechUnits->GetPosition().x);
    EXPECT_LT(frame->WxStaticTextDischargeUnits->GetRect().GetRight(),
              frame->WxChoiceDischargUnits->GetPosition().x);
    EXPECT_LT(frame->WxChoiceRechUnits->GetRect().GetRight(), wells.GetLeft());
    const wxSize page = frame->WxNoteBookPageRechargeWells->GetClientSize();
    for (wxWindow* child : frame->WxNoteBookPageRechargeWells->GetChildren()) {
        EXPECT_LE(child->GetRect().GetRight(), page.x) << child->GetName();
        EXPECT_LE(child->GetRect().GetBottom(), page.y) << child->GetName();
    }
}

TEST_F(RechargeWellsPageTest, RechargeInsertTakesAConstantOrADistributionFile) {
    const std::string grid = writeFile("recharge.asc", kGrid2x3);
    DialogSeen seen;
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge(" 2e-3 ", "", &seen));
    EXPECT_EQ(seen.caption, wxT("Value for Stress Period:"));
    EXPECT_FALSE(seen.layerTypeShown);
    EXPECT_EQ(frame->WxStaticTextRechWellNUmStressPeriods->GetLabel(), wxT("2"));

    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("", grid));
    EXPECT_EQ(entries(frame->WxListBoxRecharge), (std::vector<std::string>{"CONSTANT 2e-3", grid}));
    EXPECT_EQ(frame->model.rechargeKinds, (std::vector<int>{1, -1}));
    EXPECT_DOUBLE_EQ(frame->model.rechargeConstants[0], 0.002);
}

// Nothing is appended when the dialog is closed without OK, before the DIS file was written,
// or when every stress period already has its entry.
TEST_F(RechargeWellsPageTest, RechargeInsertAppendsNothingWhenRefusedOrCancelled) {
    wxTEST_DIALOG(click(frame->WxButtonRechInsert),
                  ExpectDialog<paramSetting>([](paramSetting*) { return wxID_CANCEL; }));
    EXPECT_TRUE(frame->WxListBoxRecharge->IsEmpty());
    EXPECT_EQ(frame->model.rechargeKinds, (std::vector<int>{0, 0}));

    frame->model.disWritten = false;
    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), ExpectMessageBox(&message));
    EXPECT_EQ(message, wxT("Please write the DIS file first: the recharge entries belong to its "
                           "stress periods."));
    EXPECT_TRUE(frame->WxListBoxRecharge->IsEmpty());

    frame->model.disWritten = true;
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("1", ""));
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("2", ""));
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), ExpectMessageBox(&message));
    EXPECT_EQ(message, wxT("Every stress period already has a recharge entry (2 stress periods)."));
    EXPECT_EQ(entries(frame->WxListBoxRecharge),
              (std::vector<std::string>{"CONSTANT 1", "CONSTANT 2"}));
    EXPECT_EQ(frame->model.rechargeConstants, (std::vector<double>{1.0, 2.0}));

    // After Delete the next entry is again for stress period 1.
    click(frame->WxButtonRechClear);
    EXPECT_TRUE(frame->WxListBoxRecharge->IsEmpty());
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("5", ""));
    EXPECT_EQ(entries(frame->WxListBoxRecharge), (std::vector<std::string>{"CONSTANT 5"}));
    EXPECT_EQ(frame->model.rechargeConstants[0], 5.0);
}

TEST_F(RechargeWellsPageTest, WellInsertAppendsTheChosenFileAndNothingWhenCancelled) {
    const std::string list = writeFile("wells.txt", "1050 2150 1 -86.4\n");
    insertWellList(list);
    wxTEST_DIALOG(click(frame->WxButtonWellsInsert), ExpectFileCancelled());
    EXPECT_EQ(entries(frame->WxListBoxWells), (std::vector<std::string>{list}));
    click(frame->WxButtonWellsDelete);
    EXPECT_TRUE(frame->WxListBoxWells->IsEmpty());
}

TEST_F(RechargeWellsPageTest, SaveWritesBothFilesConverted) {
    const std::string grid = writeFile("recharge.asc", kGrid2x3);
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("100", ""));
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("", grid));
    // Both lists exist before the chooser first opens: GTK's chooser does not see files made
    // in its folder after it has listed it.
    const std::string first = writeFile("wells1.txt", "1050 2150 1 -86.4\n");
    const std::string second = writeFile("wells2.txt", "1250 2050 2.9 -86.4\n1200 2100 1 8.64\n");
    insertWellList(first);
    insertWellList(second);
    frame->WxChoiceRechUnits->SetSelection(0);     // mm/a
    frame->WxChoiceDischargUnits->SetSelection(0); // m³/d

    EXPECT_EQ(save(), wxT("All files exported"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("Wrote model1.rch and model1.wel in " + project.path().string()));
    EXPECT_EQ(readFileText(project.path() / "model1.rch"), "3 0\n"
                                                           "0 0\n"
                                                           "CONSTANT 3.171e-09\n"
                                                           "0 0\n"
                                                           "INTERNAL 1.0 (FREE)\n"
                                                           "3.171e-11 6.342e-11 9.513e-11 \n"
                                                           "1.2684e-10 1.5855e-10 1.9026e-10 \n");
    EXPECT_EQ(readFileText(project.path() / "model1.wel"), "2 0\n"
                                                           "1 0\n"
                                                           "1 1 1 -0.000999994\n"
                                                           "2 0\n"
                                                           "2 2 3 -0.000999994\n"
                                                           "1 1 3 9.99994e-05\n");
}

// Neither file is written when either cannot be: the earlier files stay as they were.
TEST_F(RechargeWellsPageTest, SaveWritesNeitherFileWhenOneHasProblems) {
    struct Case {
        const char* name;
        std::string wells;
        int rechargeUnit;
        int dischargeUnit;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"well one cell west of the grid",
         "1050 2150 1 -1\n950 2150 1 -1\n",
         3,
         2,
         {"Stress period 2: ", "wells.txt\", line 2: the well at x 950, y 2150 lies outside"}},
        {"no units chosen",
         "1050 2150 1 -1\n",
         -1,
         -1,
         {"Please choose the recharge unit.", "Please choose the discharge unit."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrameHolder other;
        other->model = frame->model;
        other->model.rechargeKinds = {1, 1};
        other->model.rechargeConstants = {1.0, 1.0};
        other->WxListBoxRecharge->Append("CONSTANT 1");
        other->WxListBoxRecharge->Append("CONSTANT 1");
        other->WxListBoxWells->Append(writeFile("good.txt", "1050 2150 1 -1\n"));
        other->WxListBoxWells->Append(writeFile("wells.txt", c.wells));
        other->WxChoiceRechUnits->SetSelection(c.rechargeUnit);
        other->WxChoiceDischargUnits->SetSelection(c.dischargeUnit);
        writeFile("model1.rch", "earlier rch");
        writeFile("model1.wel", "earlier wel");

        wxString message;
        wxTEST_DIALOG(click(other->WxButtonRechWellsSaveModflow), ExpectMessageBox(&message));
        for (const auto& part : c.expected) {
            EXPECT_NE(message.utf8_string().find(part), std::string::npos) << message.utf8_string();
        }
        EXPECT_EQ(readFileText(project.path() / "model1.rch"), "earlier rch");
        EXPECT_EQ(readFileText(project.path() / "model1.wel"), "earlier wel");
    }
}

// Both files or neither: when the well file cannot be written (a directory stands in its place),
// the recharge file written just before must not stay behind as the new one.
TEST_F(RechargeWellsPageTest, SaveWritesNeitherFileWhenTheSecondCannotBeWritten) {
    const std::string wells = writeFile("wells.txt", "1050 2150 1 -86.4\n");
    writeFile("model1.rch", "earlier rch");
    std::filesystem::create_directory(project.path() / "model1.wel");
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("100", ""));
    wxTEST_DIALOG(click(frame->WxButtonRechInsert), answerRecharge("100", ""));
    insertWellList(wells);
    insertWellList(wells);
    frame->WxChoiceRechUnits->SetSelection(0);
    frame->WxChoiceDischargUnits->SetSelection(0);

    const std::string message = save().utf8_string();
    EXPECT_NE(message.find((project.path() / "model1.wel").string()), std::string::npos) << message;
    EXPECT_NE(message.find("it is a directory"), std::string::npos) << message;
    EXPECT_EQ(readFileText(project.path() / "model1.rch"), "earlier rch");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(project.path()), {}), 3)
        << "a temporary file was left behind";
}

} // namespace
