/*
 * Tests the boundary-conditions page on a main window whose model already counts as having a
 * written DIS file, with two surfaces of 2 rows by 3 columns. ESRI grids written into a temporary
 * directory are inserted into the boundary list and the initial-heads list. Saving reads both
 * lists, writes <projectName>.ba6 into the pre directory and sets the model's cell count. The
 * tests check the layout, the limits on inserts, deletes that clear only their own list, and a bad
 * code that stops the save before any file or count changes.
 */
#include "pages/list_entries.h"
#include "support/esri_grid.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using veldra::test::BoundaryConditionsPage;
using veldra::test::ExpectFileCancelled;
using veldra::test::FrameHolder;
using veldra::test::messages;
using veldra::test::onlyMessage;

namespace {

// A main window whose DIS file fixed one layer of 2 x 3 cells.
class BoundaryConditionsPageTest : public ::testing::Test {
protected:
    // Marks the DIS file as written, with two surfaces (one layer) of 2 by 3 cells, and a cell
    // count of 0 so that the tests can see the save set it.
    void SetUp() override {
        ModelState& model = frame->model;
        model.disWritten = true;
        model.surfaceCount = 2;
        model.rowCount = 2;
        model.columnCount = 3;
        model.cellCount = 0;
        model.preDirectory = (dir.path() / "mf_pre").string();
        model.projectName = "model1";
        // The save writes into the pre directory, so it must exist.
        std::filesystem::create_directories(model.preDirectory);
        boundary = dir.write("ibound.asc", esriGrid("1 1 -1\n1 0 1\n"));
        heads = dir.write("heads.asc", esriGrid("10.5 10.25 10\n9.75 9.5 9.25\n"));
    }

    // Gives the number of entries in the named list.
    std::size_t count(const char* list) const { return page.entries(list).size(); }

    TempDir dir;
    FrameHolder frame;
    // Built after frame, because members start in the order they are declared and the page needs
    // the frame's window.
    BoundaryConditionsPage page{frame.get()};
    std::string boundary;
    std::string heads;
};

using Names = BoundaryConditionsPage::Names;

// A null label marks a list box, checked by its type; a nonzero point size asks for a bold font of
// that size.
TEST_F(BoundaryConditionsPageTest, HasItsControlsWithTheirNamesAndLabels) {
    struct Expected {
        const char* name;
        const char* label;
        int points;
    };
    const std::vector<Expected> controls = {
        {Names::boundaryGridsCaption, "Boundary conditions:", 12},
        {Names::boundaryGridsTopLabel, "Top", 10},
        {Names::boundaryGridsBottomLabel, "Bottom", 10},
        {Names::insertBoundaryGrid, "Insert", 0},
        {Names::deleteBoundaryGrids, "Delete", 0},
        {Names::boundaryGrids, nullptr, 0},
        {Names::initialHeadsCaption, "Initial heads:", 12},
        {Names::initialHeadsTopLabel, "Top", 10},
        {Names::initialHeadsBottomLabel, "Bottom", 10},
        {Names::insertInitialHeads, "Insert", 0},
        {Names::deleteInitialHeads, "Delete", 0},
        {Names::initialHeads, nullptr, 0},
        {Names::layerCount, " ", 10},
        {Names::layerCountLabel, "Layers", 10},
        {Names::saveToModflow, "Save to MODFLOW", 0},
    };
    const wxRect pageArea(wxPoint(0, 0), page.page()->GetSize());
    for (const auto& c : controls) {
        wxWindow* control = page.window(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->GetParent(), page.page()) << c.name;
        // Contains checks that the whole control rectangle lies inside the page, not only its
        // corner.
        EXPECT_TRUE(pageArea.Contains(control->GetRect())) << c.name << " lies outside the page";
        if (c.label) {
            EXPECT_EQ(control->GetLabel(), c.label) << c.name;
        } else {
            EXPECT_NE(dynamic_cast<wxListBox*>(control), nullptr) << c.name;
        }
        if (c.points) {
            EXPECT_EQ(control->GetFont().GetPointSize(), c.points) << c.name;
            EXPECT_EQ(control->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << c.name;
        }
    }
}

TEST_F(BoundaryConditionsPageTest, InsertsAppendChosenGridsAndCancelAppendsNothing) {
    // Three surfaces give two layers, which the layer-count label must show as "2".
    frame->model.surfaceCount = 3;
    // The chooser is cancelled, so no grid may be added.
    wxTEST_DIALOG(page.press(Names::insertBoundaryGrid), ExpectFileCancelled());
    EXPECT_EQ(count(Names::boundaryGrids), 0u);
    EXPECT_EQ(page.label(Names::layerCount), "2");

    page.insertBoundaryGrid(boundary);
    wxTEST_DIALOG(page.press(Names::insertBoundaryGrid), ExpectFileCancelled());
    EXPECT_EQ(page.entries(Names::boundaryGrids), std::vector<std::string>{boundary});

    // The surface count rises to 4, but the label stays "2" because an initial-heads insert does
    // not refresh it.
    frame->model.surfaceCount = 4;
    page.insertInitialHeads(heads);
    EXPECT_EQ(page.entries(Names::initialHeads), std::vector<std::string>{heads});
    EXPECT_EQ(page.label(Names::layerCount), "2")
        << "initial-head inserts leave the layer count alone";
}

TEST_F(BoundaryConditionsPageTest, InsertIntoAFullListIsRefused) {
    // With two surfaces there is one layer, so one entry fills the list and the next press shows a
    // message instead of a chooser.
    page.appendEntry(Names::boundaryGrids, boundary);
    wxString message = onlyMessage(page.pressForMessages(Names::insertBoundaryGrid));
    EXPECT_NE(message.Find("Every layer already has an entry"), wxNOT_FOUND) << message;
    EXPECT_EQ(count(Names::boundaryGrids), 1u);

    // Zero surfaces leave no layer, so even an empty initial-heads list refuses an insert.
    frame->model.surfaceCount = 0;
    message = onlyMessage(page.pressForMessages(Names::insertInitialHeads));
    EXPECT_NE(message.Find("no layer"), wxNOT_FOUND) << message;
    EXPECT_EQ(count(Names::initialHeads), 0u);
}

TEST_F(BoundaryConditionsPageTest, DeleteEmptiesOnlyItsOwnList) {
    // One entry in each list shows that each delete clears only its own list.
    page.appendEntry(Names::boundaryGrids, "a");
    page.appendEntry(Names::initialHeads, "b");
    page.deleteBoundaryGrids();
    EXPECT_EQ(count(Names::boundaryGrids), 0u);
    EXPECT_EQ(count(Names::initialHeads), 1u);
    page.deleteInitialHeads();
    EXPECT_EQ(count(Names::initialHeads), 0u);
}

TEST_F(BoundaryConditionsPageTest, SaveWritesTheBa6FileAndTheCellCount) {
    page.insertBoundaryGrid(boundary);
    page.insertInitialHeads(heads);
    // A successful save gives exactly one message.
    EXPECT_EQ(page.saveToModflow(), messages({"Modflow file exported"}));
    // Only the start of the status text is checked, because the directory after it is the
    // temporary one.
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText().StartsWith("Wrote model1.ba6 in "));
    // The file holds the boundary codes and then the heads, each row copied from its grid with a
    // trailing space.
    EXPECT_EQ(readFileText(dir.path() / "mf_pre" / "model1.ba6"), "FREE\n"
                                                                  "INTERNAL 1 (FREE) 5 \n"
                                                                  "1 1 -1 \n"
                                                                  "1 0 1 \n"
                                                                  "-9999\n"
                                                                  "INTERNAL 1.0 (FREE) 12\n"
                                                                  "10.5 10.25 10 \n"
                                                                  "9.75 9.5 9.25 \n");
    // The cell count is 2 rows times 3 columns, which is 6.
    EXPECT_EQ(frame->model.cellCount, 6);
}

TEST_F(BoundaryConditionsPageTest, SaveWithAFractionalCodeReportsItAndWritesNothing) {
    // The 0.5 sits at row 2, column 2, counted from 1.
    const std::string fractional = dir.write("frac.asc", esriGrid("1 1 1\n1 0.5 1\n"));
    page.insertBoundaryGrid(fractional);
    page.insertInitialHeads(heads);
    // The single message names both the cell and the grid file.
    const wxString message = onlyMessage(page.saveToModflow());
    EXPECT_NE(message.Find("row 2, column 2"), wxNOT_FOUND) << message;
    EXPECT_NE(message.Find("frac.asc"), wxNOT_FOUND) << message;
    // Nothing is written and the cell count stays 0, so the save stops before any output.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "mf_pre" / "model1.ba6"));
    EXPECT_EQ(frame->model.cellCount, 0);
}

} // namespace
