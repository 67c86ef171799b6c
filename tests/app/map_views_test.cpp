/*
 * Checks that the pages' grid and well entries, the structure command and View > Head maps open
 * map, cross-section and head-map windows, or explain in a message box why nothing can be shown.
 * Each test builds a main window with FrameHolder and fills page lists through page drivers with
 * files from the demo examples or from a TempDir. It then finds the window the frame opened among
 * the frame's children and reads its title, grid or section. Expected message boxes are answered
 * with wxTEST_DIALOG and ExpectMessageBox, which also captures their text.
 */
#include "pages/entry_maps.h"
#include "views/map_views.h"

#include "pages/list_entries.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"
#include "views/cross_section_window.h"
#include "views/head_map_window.h"
#include "views/map_window.h"

#include <gtest/gtest.h>

#include <string>

using veldra::test::chooseMenu;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
using namespace veldra::test;

namespace {

// Ends in a slash, so a bare file name can be appended, as in kDemo + "top.asc".
const std::string kDemo = std::string(VELDRA_EXAMPLES_DIR) + "/demo/";

// The one window of class T that the main window opened, or nullptr.
template <class T> T* openedWindow(wxWindow* frame) {
    // Every child is checked; if more than one is of type T, the last one in child order is
    // returned.
    T* found = nullptr;
    for (wxWindow* child : frame->GetChildren()) {
        if (auto* window = dynamic_cast<T*>(child)) {
            found = window;
        }
    }
    return found;
}

// Two surfaces make one layer, so index 1 (bottom1.asc) is the bottom of layer 1; the boundary
// grid is what gives the map its inactive cells.
TEST(MapViews, DoubleClickOnAGridEntryOpensItsMapWithInactiveCellsGrey) {
    FrameHolder frame;
    const DiscretizationPage discretization(frame.get());
    discretization.appendEntry(DiscretizationControls::layerSurfaces, kDemo + "top.asc");
    discretization.appendEntry(DiscretizationControls::layerSurfaces, kDemo + "bottom1.asc");
    BoundaryConditionsPage(frame.get())
        .appendEntry(BoundaryConditionsControls::boundaryGrids, kDemo + "ibound.asc");
    discretization.doubleClickEntry(DiscretizationControls::layerSurfaces, 1);
    auto* window = openedWindow<MapWindow>(frame.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), wxT("surface, bottom of layer 1: bottom1.asc"));
    const veldra::MapGrid& grid = window->map()->grid();
    EXPECT_EQ(grid.ncols, 40);
    EXPECT_EQ(grid.nrows, 30);
    EXPECT_FALSE(grid.inactive.empty()) << "the boundary grid of layer 1 greys its code-0 cells";
}

// Index 0 holds a constant and index 1 a file that does not exist; each double-click must answer
// with a message box and open no map window.
TEST(MapViews, ConstantsAndUnreadableFilesAreExplainedNotShown) {
    FrameHolder frame;
    const ParametersPage parameters(frame.get());
    const char* const column = ParametersControls::horizontalConductivity;
    parameters.appendEntry(column, "CONSTANT 2.5e-4");
    parameters.appendEntry(column, kDemo + "no-such-grid.asc");
    wxString text;
    wxTEST_DIALOG(parameters.doubleClickEntry(column, 0), ExpectMessageBox(&text));
    EXPECT_EQ(text, wxT("This entry is the constant 2.5e-4; there is no grid to show."));
    wxTEST_DIALOG(parameters.doubleClickEntry(column, 1), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxT("no-such-grid.asc"))) << text;
    EXPECT_EQ(openedWindow<MapWindow>(frame.get()), nullptr);
}

TEST(MapViews, AWellListEntryShowsThatPeriodsWellsOverTheModelTop) {
    FrameHolder frame;
    DiscretizationPage(frame.get())
        .appendEntry(DiscretizationControls::layerSurfaces, kDemo + "top.asc");
    const RechargeWellsPage rechargeWells(frame.get());
    rechargeWells.appendEntry(RechargeWellsControls::wellLists, kDemo + "wells1.txt");
    rechargeWells.appendEntry(RechargeWellsControls::wellLists, kDemo + "wells2.txt");
    // Index 1 is the second list, so the title says period 2.
    rechargeWells.doubleClickEntry(RechargeWellsControls::wellLists, 1);
    auto* window = openedWindow<MapWindow>(frame.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), wxT("wells, period 2: wells2.txt"));
    MapPanel* map = window->map();
    // The first well of wells2.txt: (501875, 5200675), layer 2, rate -357.1.
    const auto& view = map->view();
    // The world coordinates are turned into pixels and truncated to int; the tooltip is read at
    // that point.
    EXPECT_EQ(map->wellTooltipAt(int(view.toPixelX(501875)), int(view.toPixelY(5200675))),
              wxT("line 1, layer 2, rate -357.1"));
}

// Three surfaces give two layers; a row section has one cell per column (40) and a column section
// one per row (30).
TEST(MapViews, ShowStructureOpensTheCrossSectionOfTheSurfaces) {
    FrameHolder frame;
    for (const char* name : {"top.asc", "bottom1.asc", "bottom2.asc"}) {
        DiscretizationPage(frame.get())
            .appendEntry(DiscretizationControls::layerSurfaces, kDemo + name);
    }
    RechargeWellsPage(frame.get())
        .appendEntry(RechargeWellsControls::wellLists, kDemo + "wells2.txt");
    auto* window = dynamic_cast<CrossSectionWindow*>(
        showStructureSection(*frame.get(), DiscretizationPage(frame.get()).page()));
    ASSERT_NE(window, nullptr);
    const auto& section = window->sectionPanel()->section();
    ASSERT_TRUE(section);
    EXPECT_EQ(section->layerCount(), 2);
    EXPECT_EQ(section->cells.size(), 40u);
    // Well 1 of wells2.txt stands in row 17 (y 5200675 lies 825 m below the top, cells of 50).
    window->showSection(veldra::SectionAxis::Row, 16);
    ASSERT_EQ(window->sectionPanel()->section()->wells.size(), 1u);
    EXPECT_EQ(window->sectionPanel()->section()->wells[0].well.rate, -357.1);
    EXPECT_EQ(window->slider()->GetValue(), 17);
    window->showSection(veldra::SectionAxis::Column, 3);
    EXPECT_TRUE(window->columnButton()->GetValue());
    EXPECT_EQ(window->sectionPanel()->section()->cells.size(), 30u);
}

// The 2 by 2 grid of small.asc does not match top.asc, so showStructureSection returns nullptr and
// its message must name the odd file.
TEST(MapViews, ShowStructureWithSurfacesOfDifferentGridsSaysWhich) {
    FrameHolder frame;
    TempDir dir;
    const DiscretizationPage discretization(frame.get());
    discretization.appendEntry(DiscretizationControls::layerSurfaces, kDemo + "top.asc");
    discretization.appendEntry(DiscretizationControls::layerSurfaces,
                               dir.write("small.asc",
                                         "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
                                         "1 2\n3 4\n"));
    wxString text;
    wxTEST_DIALOG(EXPECT_EQ(showStructureSection(*frame.get(), discretization.page()), nullptr),
                  ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxT("small.asc"))) << text;
}

TEST(MapViews, HeadMapsMenuOpensTheTransferredGridsOrSaysWhyNot) {
    FrameHolder frame;
    TempDir dir;
    // The exchange folder is empty at first, so the menu can only report that there are no head
    // grids.
    frame->model.exchangeDirectory = dir.path().string();
    wxString text;
    wxTEST_DIALOG(chooseMenu(frame.get(), "View", "Head maps..."), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxT("no head grids"))) << text;

    // Two cells, the second of them NODATA; isNoData(1) checks that second cell.
    dir.write("mfP0L0.asc", "ncols 2\nnrows 1\nxllcorner 0\nyllcorner 0\ncellsize 1\n"
                            "NODATA_value -9999\n10 -9999\n");
    // No dialog is expected here: the grid is now present, so the window must open directly.
    chooseMenu(frame.get(), "View", "Head maps...");
    auto* window = openedWindow<HeadMapWindow>(frame.get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->map()->grid().isNoData(1));
}

} // namespace
