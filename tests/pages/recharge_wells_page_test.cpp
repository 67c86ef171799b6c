/*
 * Drives the recharge-and-wells page of a main window through its controls, checking its layout,
 * how recharge entries and well lists are inserted and deleted, and how Save to MODFLOW converts
 * and writes the .rch and .wel files. Every test starts from the fixture's model: a written DIS
 * file with two stress periods on a 2-by-3 grid, and a page built on that frame. Input files are
 * written into the fixture's temporary project, which is also the directory the save writes into.
 * Each press that opens a dialog is paired with a wxTEST_DIALOG expectation that answers it. The
 * failing saves are checked to leave the earlier files untouched.
 */
#include "dialogs/parameters.h"
#include "pages/list_entries.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using veldra::test::ExpectDialog;
using veldra::test::ExpectFileCancelled;
using veldra::test::FrameHolder;
using veldra::test::messages;
using veldra::test::onlyMessage;
using veldra::test::RechargeWellsPage;
using Names = RechargeWellsPage::Names;

namespace {

// Answers the parameter dialog as a user would, with a typed constant and OK, noting the value
// caption it showed and whether the layer-type boxes were offered.
struct DialogSeen {
    wxString caption;
    // Starts true, so a test reading false knows the dialog really ran and found both layer-type
    // boxes hidden.
    bool layerTypeShown = true;
};

// The lambda keeps its own copy of the constant but only a pointer to seen, so seen must outlive
// the press that opens the dialog.
ExpectDialog<paramSetting> answerConstantNoting(const wxString& constant, DialogSeen* seen) {
    return ExpectDialog<paramSetting>([constant, seen](paramSetting* dialog) {
        using Dialog = veldra::test::ParameterDialogControls;
        const veldra::test::WindowDriver answer(dialog, wxT("the parameter dialog"));
        seen->caption = answer.label(Dialog::constantCaption);
        // Either box showing counts as shown; only both hidden gives false.
        seen->layerTypeShown = answer.window(Dialog::confined)->IsShown() ||
                               answer.window(Dialog::convertible)->IsShown();
        // The constant box is ticked before the value is typed, then OK closes the dialog; the
        // dialog's return code becomes the result the page gets back.
        answer.tick(Dialog::constantBox);
        answer.type(Dialog::constant, constant);
        answer.press(Dialog::ok);
        return dialog->GetReturnCode();
    });
}

// An ESRI ASCII grid with the same counts, corner and cell size as the fixture's DIS grid, holding
// the values 1 to 6 row by row.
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
    // Fills the model as a written DIS file would, so page actions that need the DIS find it.
    void SetUp() override {
        auto& model = frame->model;
        model.disWritten = true;
        // Three surfaces bound the two layers.
        model.surfaceCount = 3;
        model.stressPeriodCount = 2;
        // One entry per stress period; rechargeKinds and rechargeConstants below also hold one
        // value per period, 0 until an entry is inserted.
        model.timeStepCounts = {1, 1};
        model.rowCount = 2;
        model.columnCount = 3;
        model.cellCount = 6;
        model.cellWidth = model.cellHeight = 100.0;
        model.xLowerLeft = 1000.0;
        model.yLowerLeft = 2000.0;
        model.rechargeKinds = {0, 0};
        model.rechargeConstants = {0.0, 0.0};
        // Saves go into this directory and are named after projectName, as in model1.rch.
        model.preDirectory = project.path().string();
        model.projectName = "model1";
    }

    // Returns the full path of the written file, which the tests pass on as a list entry.
    std::string writeFile(const std::string& name, const std::string& text) const {
        return project.write(name, text);
    }

    // The recharge entry of the next stress period: a constant, or a distribution file.
    void insertRecharge(const std::string& constant, const std::string& file = "") {
        page.insertRecharge({constant, file, ""});
    }

    // Members are built in declaration order, so the page, built from frame.get(), is made after
    // its frame and destroyed before it, and the project directory outlives both.
    TempDir project;
    FrameHolder frame;
    RechargeWellsPage page{frame.get()};
};

TEST_F(RechargeWellsPageTest, PageHoldsItsControls) {
    struct Control {
        const char* name;
        const char* label;
        int points; // bold Swiss font of this size; 0 for controls with the default font
    };
    const Control controls[] = {
        {Names::periodCountLabel, "Stress Periods", 10},
        {Names::periodCount, " ", 10},
        {Names::insertRecharge, "Insert", 0},
        {Names::rechargeUnit, "", 0},
        {Names::recharge, "", 0},
        {Names::deleteRecharge, "Delete", 0},
        {Names::rechargeStartLabel, "Start", 10},
        {Names::rechargeEndLabel, "End", 10},
        {Names::rechargeCaption, "Recharge:", 12},
        {Names::wellsCaption, "Wells:", 12},
        {Names::wellLists, "", 0},
        {Names::insertWellList, "Insert", 0},
        {Names::deleteWellLists, "Delete", 0},
        {Names::dischargeUnit, "", 0},
        {Names::wellsStartLabel, "Start", 10},
        {Names::wellsEndLabel, "End", 10},
        {Names::saveToModflow, "Save to MODFLOW", 0},
        {Names::rechargeUnitLabel, "Recharge Units:", 8},
        {Names::dischargeUnitLabel, "Discharge Units:", 8},
    };
    // Each control must exist, sit directly on the page and carry its label and, where given, its
    // font.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        wxWindow* window = page.window(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetParent(), page.page());
        // Labels of choices and list boxes are not compared; their contents are checked with
        // items(), chosen() and entries() below.
        if (!dynamic_cast<wxChoice*>(window) && !dynamic_cast<wxListBox*>(window)) {
            EXPECT_EQ(window->GetLabel(), wxString(c.label));
        }
        if (c.points > 0) {
            const wxFont font = window->GetFont();
            EXPECT_EQ(font.GetPointSize(), c.points);
            EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
            EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_SWISS);
            // The whole label shows in that font.
            const wxSize text = window->GetTextExtent(window->GetLabel());
            // A size at least as large as the text extent means the label is not clipped in either
            // direction.
            EXPECT_GE(window->GetSize().x, text.x);
            EXPECT_GE(window->GetSize().y, text.y);
        }
    }

    // The unit lists keep this order; saves pick units by their text.
    EXPECT_EQ(page.items(Names::rechargeUnit),
              (std::vector<wxString>{"mm/a", "cm/d", "mm/d", "m/s", "m/d"}));
    EXPECT_EQ(
        page.items(Names::dischargeUnit),
        (std::vector<wxString>{wxString::FromUTF8("m\xc2\xb3/d"), wxString::FromUTF8("m\xc2\xb3/a"),
                               wxString::FromUTF8("m\xc2\xb3/s"), "l/d", "l/a", "l/s"}));
    // No unit is preselected, so a save without a chosen unit must report it, as the no-units case
    // below checks.
    EXPECT_EQ(page.chosen(Names::rechargeUnit), "");
    EXPECT_EQ(page.chosen(Names::dischargeUnit), "");
    EXPECT_EQ(page.control<wxChoice>(Names::rechargeUnit)->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(page.control<wxChoice>(Names::dischargeUnit)->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(page.entries(Names::recharge).empty());
    EXPECT_TRUE(page.entries(Names::wellLists).empty());

    // Recharge on the left, wells on the right; "Start" and "End" beside the top and bottom of
    // each list; the count reads before "Stress Periods" along the bottom.
    const auto area = [this](const char* name) { return page.window(name)->GetRect(); };
    const wxRect recharge = area(Names::recharge);
    const wxRect wells = area(Names::wellLists);
    // Strict comparisons make touching or overlapping controls fail.
    EXPECT_LT(recharge.GetRight(), wells.GetLeft());
    EXPECT_LT(area(Names::rechargeStartLabel).GetRight(), recharge.GetLeft());
    EXPECT_LT(area(Names::wellsStartLabel).GetRight(), wells.GetLeft());
    EXPECT_LT(area(Names::rechargeStartLabel).y, area(Names::rechargeEndLabel).y);
    EXPECT_GT(area(Names::rechargeUnitLabel).y, recharge.GetBottom());
    EXPECT_GT(area(Names::dischargeUnitLabel).y, wells.GetBottom());
    EXPECT_LT(area(Names::periodCount).x, area(Names::periodCountLabel).x);
    EXPECT_GT(area(Names::saveToModflow).y, recharge.GetBottom());
    // Unit labels stand left of their choices, and nothing leaves the page.
    EXPECT_LT(area(Names::rechargeUnitLabel).GetRight(), area(Names::rechargeUnit).x);
    EXPECT_LT(area(Names::dischargeUnitLabel).GetRight(), area(Names::dischargeUnit).x);
    EXPECT_LT(area(Names::rechargeUnit).GetRight(), wells.GetLeft());
    const wxSize pageSize = page.page()->GetClientSize();
    // Every child of the page, not only the listed controls, must fit inside its client area.
    for (wxWindow* child : page.page()->GetChildren()) {
        EXPECT_LE(child->GetRect().GetRight(), pageSize.x) << child->GetName();
        EXPECT_LE(child->GetRect().GetBottom(), pageSize.y) << child->GetName();
    }
}

TEST_F(RechargeWellsPageTest, RechargeInsertTakesAConstantOrADistributionFile) {
    const std::string grid = writeFile("recharge.asc", kGrid2x3);
    DialogSeen seen;
    // The value is typed with spaces around it; the entry and the constant come out trimmed, as
    // CONSTANT 2e-3 and 0.002.
    wxTEST_DIALOG(page.press(Names::insertRecharge), answerConstantNoting(" 2e-3 ", &seen));
    EXPECT_EQ(seen.caption, wxT("Value for Stress Period:"));
    // The recharge dialog shows the stress-period caption and hides both layer-type boxes.
    EXPECT_FALSE(seen.layerTypeShown);
    // The count label shows the DIS's two stress periods, not the number of entries inserted.
    EXPECT_EQ(page.label(Names::periodCount), wxT("2"));

    insertRecharge("", grid);
    EXPECT_EQ(page.entries(Names::recharge), (std::vector<std::string>{"CONSTANT 2e-3", grid}));
    // Kind 1 marks a period with a constant and -1 a period with a file; both were 0 before.
    EXPECT_EQ(frame->model.rechargeKinds, (std::vector<int>{1, -1}));
    EXPECT_DOUBLE_EQ(frame->model.rechargeConstants[0], 0.002);
}

// Nothing is appended when the dialog is closed without OK, before the DIS file was written,
// or when every stress period already has its entry.
TEST_F(RechargeWellsPageTest, RechargeInsertAppendsNothingWhenRefusedOrCancelled) {
    // Cancel leaves both the list and the model's kinds as the fixture set them.
    wxTEST_DIALOG(page.press(Names::insertRecharge),
                  ExpectDialog<paramSetting>([](paramSetting*) { return wxID_CANCEL; }));
    EXPECT_TRUE(page.entries(Names::recharge).empty());
    EXPECT_EQ(frame->model.rechargeKinds, (std::vector<int>{0, 0}));

    // No dialog is expected here: the press only reports that the DIS file is missing.
    frame->model.disWritten = false;
    EXPECT_EQ(page.pressForMessages(Names::insertRecharge),
              messages({"Please write the DIS file first: the recharge entries belong to its "
                        "stress periods."}));
    EXPECT_TRUE(page.entries(Names::recharge).empty());

    frame->model.disWritten = true;
    insertRecharge("1");
    insertRecharge("2");
    // Two entries for two stress periods fill the list, so a third press only reports it and
    // changes nothing.
    EXPECT_EQ(page.pressForMessages(Names::insertRecharge),
              messages({"Every stress period already has a recharge entry (2 stress periods)."}));
    EXPECT_EQ(page.entries(Names::recharge),
              (std::vector<std::string>{"CONSTANT 1", "CONSTANT 2"}));
    EXPECT_EQ(frame->model.rechargeConstants, (std::vector<double>{1.0, 2.0}));

    // After Delete the next entry is again for stress period 1.
    page.deleteRecharge();
    // Delete clears both entries, not only the last one.
    EXPECT_TRUE(page.entries(Names::recharge).empty());
    insertRecharge("5");
    EXPECT_EQ(page.entries(Names::recharge), (std::vector<std::string>{"CONSTANT 5"}));
    // The new entry writes the constant of period 1 again.
    EXPECT_EQ(frame->model.rechargeConstants[0], 5.0);
}

TEST_F(RechargeWellsPageTest, WellInsertAppendsTheChosenFileAndNothingWhenCancelled) {
    const std::string list = writeFile("wells.txt", "1050 2150 1 -86.4\n");
    // insertWellList adds a file without the chooser; the Insert button then opens the chooser,
    // and cancelling it must add nothing.
    page.insertWellList(list);
    wxTEST_DIALOG(page.press(Names::insertWellList), ExpectFileCancelled());
    EXPECT_EQ(page.entries(Names::wellLists), (std::vector<std::string>{list}));
    // Delete empties the well lists as well.
    page.deleteWellLists();
    EXPECT_TRUE(page.entries(Names::wellLists).empty());
}

TEST_F(RechargeWellsPageTest, SaveWritesBothFilesConverted) {
    const std::string grid = writeFile("recharge.asc", kGrid2x3);
    // Period 1 gets the constant 100 and period 2 the grid; both are read as mm/a once that unit
    // is chosen below.
    insertRecharge("100");
    insertRecharge("", grid);
    // Both lists exist before the chooser first opens: GTK's chooser does not see files made
    // in its folder after it has listed it.
    const std::string first = writeFile("wells1.txt", "1050 2150 1 -86.4\n");
    const std::string second = writeFile("wells2.txt", "1250 2050 2.9 -86.4\n1200 2100 1 8.64\n");
    page.insertWellList(first);
    page.insertWellList(second);
    page.chooseRechargeUnit("mm/a");
    page.chooseDischargeUnit(wxString::FromUTF8("m\u00b3/d"));

    EXPECT_EQ(page.saveToModflow(), messages({"All files exported"}));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(),
              wxString::FromUTF8("Wrote model1.rch and model1.wel in " + project.path().string()));
    // Worked conversion: 100 mm/a is 0.1 m over 365 × 86,400 = 31,536,000 s, giving 3.171e-09 m/s.
    // The grid values 1 to 6 scale the same way, starting at 3.171e-11, and keep the grid's rows.
    EXPECT_EQ(readFileText(project.path() / "model1.rch"), "3 0\n"
                                                           "0 0\n"
                                                           "CONSTANT 3.171e-09\n"
                                                           "0 0\n"
                                                           "INTERNAL 1.0 (FREE)\n"
                                                           "3.171e-11 6.342e-11 9.513e-11 \n"
                                                           "1.2684e-10 1.5855e-10 1.9026e-10 \n");
    // Each well list becomes one stress period. The well at 1050, 2150 lies in row 1, column 1,
    // since rows count from the top (row 1 spans y 2100 to 2200). -86.4 cubic metres per day over
    // 86,400 s is about -0.001. Layer 2.9 is written as layer 2. The well at 1200, 2100 sits on
    // cell edges and falls into row 1, column 3, the cell above and to the right of the corner.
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
        const char* rechargeUnit; // "" for none chosen
        const char* dischargeUnit;
        std::vector<std::string> expected;
    };
    // x 950 is 50 m west of the grid's left edge at 1000, so the second well of wells.txt lies
    // outside.
    const Case cases[] = {
        {"well one cell west of the grid",
         "1050 2150 1 -1\n950 2150 1 -1\n",
         "m/s",
         "m\u00b3/s",
         {"Stress period 2: ", "wells.txt\", line 2: the well at x 950, y 2150 lies outside"}},
        {"no units chosen",
         "1050 2150 1 -1\n",
         "",
         "",
         {"Please choose the recharge unit.", "Please choose the discharge unit."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own frame holding a copy of the model, so the fixture's page stays
        // empty and the cases share no entries.
        FrameHolder other;
        other->model = frame->model;
        // The kinds and constants are set by hand to match the two CONSTANT 1 entries appended
        // below.
        other->model.rechargeKinds = {1, 1};
        other->model.rechargeConstants = {1.0, 1.0};
        const RechargeWellsPage otherPage(other.get());
        otherPage.appendEntry(Names::recharge, "CONSTANT 1");
        otherPage.appendEntry(Names::recharge, "CONSTANT 1");
        otherPage.appendEntry(Names::wellLists, writeFile("good.txt", "1050 2150 1 -1\n"));
        // good.txt is period 1 and wells.txt period 2, so a problem in wells.txt is reported for
        // stress period 2.
        otherPage.appendEntry(Names::wellLists, writeFile("wells.txt", c.wells));
        // An empty unit leaves that choice unselected.
        if (*c.rechargeUnit != '\0') {
            otherPage.chooseRechargeUnit(wxString::FromUTF8(c.rechargeUnit));
        }
        if (*c.dischargeUnit != '\0') {
            otherPage.chooseDischargeUnit(wxString::FromUTF8(c.dischargeUnit));
        }
        // Rewritten for each case, so both files hold known text before the save.
        writeFile("model1.rch", "earlier rch");
        writeFile("model1.wel", "earlier wel");

        // The save's single message must contain every expected part; in the no-units case both
        // unit messages end up in it.
        const wxString message = onlyMessage(otherPage.saveToModflow());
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
    // A directory named model1.wel makes the well file fail to write, at a point where the
    // recharge file could already have been written.
    std::filesystem::create_directory(project.path() / "model1.wel");
    insertRecharge("100");
    insertRecharge("100");
    page.insertWellList(wells);
    page.insertWellList(wells);
    page.chooseRechargeUnit("mm/a");
    page.chooseDischargeUnit(wxString::FromUTF8("m\u00b3/d"));

    const std::string message = onlyMessage(page.saveToModflow()).utf8_string();
    // The message must name both the path and the reason.
    EXPECT_NE(message.find((project.path() / "model1.wel").string()), std::string::npos) << message;
    EXPECT_NE(message.find("it is a directory"), std::string::npos) << message;
    EXPECT_EQ(readFileText(project.path() / "model1.rch"), "earlier rch");
    // Only wells.txt, model1.rch and the model1.wel directory may remain, three entries in all, so
    // no other file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(project.path()), {}), 3)
        << "a temporary file was left behind";
}

} // namespace
