#include "pages/list_entries.h"
#include "support/esri_grid.h"
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using veldra::test::click;
using veldra::test::ExpectFileCancelled;
using veldra::test::ExpectFileChosen;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;

namespace {

// A main window whose DIS file fixed one layer of 2 x 3 cells.
class BoundaryConditionsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ModelState& model = frame->model;
        model.disWritten = true;
        model.surfaceCount = 2;
        model.rowCount = 2;
        model.columnCount = 3;
        model.cellCount = 0;
        model.preDirectory = (dir.path() / "mf_pre").string();
        model.projectName = "model1";
        std::filesystem::create_directories(model.preDirectory);
        boundary = dir.write("ibound.asc", esriGrid("1 1 -1\n1 0 1\n"));
        heads = dir.write("heads.asc", esriGrid("10.5 10.25 10\n9.75 9.5 9.25\n"));
    }

    TempDir dir;
    FrameHolder frame;
    std::string boundary;
    std::string heads;
};

TEST_F(BoundaryConditionsPageTest, HasItsControlsWithTheirIdsAndLabels) {
    struct Expected {
        wxWindow* control;
        int id;
        const char* label;
        int points;
    };
    const std::vector<Expected> controls = {
        {frame->WxStaticTextBoundariesBoundaryCond, 1061, "Boundary conditions:", 12},
        {frame->WxStaticTextTopBoundaryCond, 1059, "Top", 10},
        {frame->WxStaticTextBottomBoundaryCond, 1060, "Bottom", 10},
        {frame->WxButtonInsertBoundaryCond, 1057, "Insert", 0},
        {frame->WxButtonClearBoundaryCond, 1058, "Delete", 0},
        {frame->WxListBoxBoundaryCond, 1056, nullptr, 0},
        {frame->WxStaticTextInitialHead, 1062, "Initial heads:", 12},
        {frame->WxStaticTextTopInitialHeads, 1067, "Top", 10},
        {frame->WxStaticTextBottomInitialHeads, 1068, "Bottom", 10},
        {frame->WxButtonInsertInitialHeads, 1064, "Insert", 0},
        {frame->WxButtonClearInitialHeads, 1065, "Delete", 0},
        {frame->WxListBoxInitialHeads, 1063, nullptr, 0},
        {frame->WxStaticTextInfoNumLayersCount, 1070, " ", 10},
        {frame->WxStaticTextInfoUnmLayers, 1069, "Layers", 10},
        {frame->WxButtonSaveBoundaryCondInitialHeads, 1066, "Save to MODFLOW", 0},
    };
    const wxRect page(wxPoint(0, 0), frame->WxNoteBookPageBoundaryConditions->GetSize());
    for (const auto& c : controls) {
        ASSERT_NE(c.control, nullptr) << c.id;
        EXPECT_EQ(c.control->GetId(), c.id);
        EXPECT_EQ(c.control->GetParent(), frame->WxNoteBookPageBoundaryConditions) << c.id;
        EXPECT_TRUE(page.Contains(c.control->GetRect())) << c.id << " lies outside the page";
        if (c.label) {
            EXPECT_EQ(c.control->GetLabel(), c.label) << c.id;
        } else {
            EXPECT_NE(dynamic_cast<wxListBox*>(c.control), nullptr) << c.id;
        }
        if (c.points) {
            EXPECT_EQ(c.control->GetFont().GetPointSize(), c.points) << c.id;
            EXPECT_EQ(c.control->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << c.id;
        }
    }
}

TEST_F(BoundaryConditionsPageTest, InsertsAppendChosenGridsAndCancelAppendsNothing) {
    frame->model.surfaceCount = 3;
    wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond), ExpectFileCancelled());
    EXPECT_TRUE(frame->WxListBoxBoundaryCond->IsEmpty());
    EXPECT_EQ(frame->WxStaticTextInfoNumLayersCount->GetLabel(), "2");

    wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond), ExpectFileChosen(boundary));
    wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond), ExpectFileCancelled());
    ASSERT_EQ(frame->WxListBoxBoundaryCond->GetCount(), 1u);
    EXPECT_EQ(entriesOf(frame->WxListBoxBoundaryCond)[0], boundary);

    frame->model.surfaceCount = 4;
    wxTEST_DIALOG(click(frame->WxButtonInsertInitialHeads), ExpectFileChosen(heads));
    ASSERT_EQ(frame->WxListBoxInitialHeads->GetCount(), 1u);
    EXPECT_EQ(entriesOf(frame->WxListBoxInitialHeads)[0], heads);
    EXPECT_EQ(frame->WxStaticTextInfoNumLayersCount->GetLabel(), "2")
        << "initial-head inserts leave the layer count alone";
}

TEST_F(BoundaryConditionsPageTest, InsertIntoAFullListIsRefused) {
    frame->WxListBoxBoundaryCond->Append(wxString::FromUTF8(boundary));
    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond), ExpectMessageBox(&message));
    EXPECT_NE(message.Find("Every layer already has an entry"), wxNOT_FOUND) << message;
    EXPECT_EQ(frame->WxListBoxBoundaryCond->GetCount(), 1u);

    frame->model.surfaceCount = 0;
    wxTEST_DIALOG(click(frame->WxButtonInsertInitialHeads), ExpectMessageBox(&message));
    EXPECT_NE(message.Find("no layer"), wxNOT_FOUND) << message;
    EXPECT_TRUE(frame->WxListBoxInitialHeads->IsEmpty());
}

TEST_F(BoundaryConditionsPageTest, DeleteEmptiesOnlyItsOwnList) {
    frame->WxListBoxBoundaryCond->Append("a");
    frame->WxListBoxInitialHeads->Append("b");
    click(frame->WxButtonClearBoundaryCond);
    EXPECT_TRUE(frame->WxListBoxBoundaryCond->IsEmpty());
    EXPECT_EQ(frame->WxListBoxInitialHeads->GetCount(), 1u);
    click(frame->WxButtonClearInitialHeads);
    EXPECT_TRUE(frame->WxListBoxInitialHeads->IsEmpty());
}

TEST_F(BoundaryConditionsPageTest, SaveWritesTheBa6FileAndTheCellCount) {
    wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond), ExpectFileChosen(boundary));
    wxTEST_DIALOG(click(frame->WxButtonInsertInitialHeads), ExpectFileChosen(heads));
    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveBoundaryCondInitialHeads), ExpectMessageBox(&message));
    EXPECT_EQ(message, "Modflow file exported");
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText().StartsWith("Wrote model1.ba6 in "));
    EXPECT_EQ(readFileText(dir.path() / "mf_pre" / "model1.ba6"), "FREE\n"
                                                                  "INTERNAL 1 (FREE) 5 \n"
                                                                  "1 1 -1 \n"
                                                                  "1 0 1 \n"
                                                                  "-9999\n"
                                                                  "INTERNAL 1.0 (FREE) 12\n"
                                                                  "10.5 10.25 10 \n"
                                                                  "9.75 9.5 9.25 \n");
    EXPECT_EQ(frame->model.cellCount, 6);
}

TEST_F(BoundaryConditionsPageTest, SaveWithAFractionalCodeReportsItAndWritesNothing) {
    const std::string fractional = dir.write("frac.asc", esriGrid("1 1 1\n1 0.5 1\n"));
    wxTEST_DIALOG(click(frame->WxButtonInsertBoundaryCond), ExpectFileChosen(fractional));
    wxTEST_DIALOG(click(frame->WxButtonInsertInitialHeads), ExpectFileChosen(heads));
    wxString message;
    wxTEST_DIALOG(click(frame->WxButtonSaveBoundaryCondInitialHeads), ExpectMessageBox(&message));
    EXPECT_NE(message.Find("row 2, column 2"), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find("frac.asc"), wxNOT_FOUND) << message;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "mf_pre" / "model1.ba6"));
    EXPECT_EQ(frame->model.cellCount, 0);
}

} // namespace
