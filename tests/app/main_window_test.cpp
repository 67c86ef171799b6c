#include "app/message_box.h"
#include "support/gui/gui_test_support.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/display.h>

#include <set>
#include <utility>
#include <vector>

using veldra::test::chooseMenu;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
using veldra::test::processPendingEvents;

namespace {

TEST(MainWindow, IsAFixedSizeFrameWithItsTitle) {
    FrameHolder frame;
    EXPECT_EQ(frame->GetTitle(), wxT("VELDRA: GIS - MODFLOW Interface"));
    EXPECT_EQ(frame->GetSize(), wxSize(753, 381));
    EXPECT_EQ(frame->GetId(), 1);
    const long style = frame->GetWindowStyleFlag();
    EXPECT_FALSE(style & wxRESIZE_BORDER) << "the frame can be resized";
    EXPECT_FALSE(style & wxMAXIMIZE_BOX) << "the frame can be maximized";
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_TRUE(style & wxMINIMIZE_BOX);
    EXPECT_TRUE(style & wxSYSTEM_MENU);
}

TEST(MainWindow, OpensCentredOnTheScreen) {
    FrameHolder frame;
    const wxRect screen = wxDisplay(frame.get()).GetClientArea();
    const wxRect window = frame->GetRect();
    EXPECT_NEAR(window.x - screen.x, screen.width - window.x - window.width, 2);
    EXPECT_NEAR(window.y - screen.y, screen.height - window.y - window.height, 2);
}

TEST(MainWindow, NotebookHasTheNinePagesInTabOrder) {
    FrameHolder frame;
    wxNotebook* notebook = frame->WxNotebook1;
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetId(), 1001);
    EXPECT_EQ(notebook->GetParent(), frame.get());

    struct Page {
        const char* title;
        int id;
        wxPanel* panel;
    };
    const std::vector<Page> pages = {
        {"Discretization", 1003, frame->WxNoteBookPageDiscretization},
        {"Parameters", 1004, frame->WxNoteBookPageParameters},
        {"Boundary Conditions", 1005, frame->WxNoteBookPageBoundaryConditions},
        {"Recharge+Wells", 1006, frame->WxNoteBookPageRechargeWells},
        {"Output Control", 1011, frame->WxNoteBookPageOutputControl},
        {"Proof+Export", 1010, frame->WxNoteBookPageProofExport},
        {"Modpath", 1007, frame->WxNoteBookPageModpath},
        {"Solver", 1008, frame->WxNoteBookPageSolver},
        {"Obs-Points", 1009, frame->WxNoteBookPageObsPoints},
    };
    ASSERT_EQ(notebook->GetPageCount(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(pages[i].title);
        EXPECT_EQ(notebook->GetPageText(i), wxString(pages[i].title));
        EXPECT_EQ(notebook->GetPage(i), pages[i].panel);
        EXPECT_EQ(notebook->GetPage(i)->GetId(), pages[i].id);
        // The pages lay out their controls for at least this much room.
        EXPECT_GE(notebook->GetPage(i)->GetSize().x, 685);
        EXPECT_GE(notebook->GetPage(i)->GetSize().y, 287);
    }
    EXPECT_EQ(notebook->GetSelection(), 0) << "the first page is not shown at start";
    for (wxPanel* empty : {frame->WxNoteBookPageModpath, frame->WxNoteBookPageSolver,
                           frame->WxNoteBookPageObsPoints}) {
        EXPECT_TRUE(empty->GetChildren().empty());
    }
}

TEST(MainWindow, MenusHoldTheirItemsInOrder) {
    FrameHolder frame;
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, frame->WxMenuBar1);
    ASSERT_EQ(bar->GetMenuCount(), 3u);

    struct Item {
        const char* label;
        int id;
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> menus = {
        {"File",
         {{"New Project", 1119},
          {"Open Project", 1030},
          {"Save Project", 1031},
          {"Save Project As", 1038},
          {"Recent Projects", wxID_ANY},
          {"Exit", 1032}}},
        {"View", {{"Head maps...", 1160}}},
        {"Help", {{"Help Topics", 1034}, {"Manual", 1035}, {"About", 1036}}},
    };
    for (std::size_t m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(menus[m].first);
        EXPECT_EQ(bar->GetMenuLabelText(m), wxString(menus[m].first));
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        ASSERT_EQ(items.size(), menus[m].second.size());
        std::size_t i = 0;
        for (const wxMenuItem* item : items) {
            const Item& expected = menus[m].second[i++];
            EXPECT_EQ(item->GetItemLabelText(), wxString(expected.label));
            // The recent projects are a submenu filled from the user's configuration.
            EXPECT_EQ(item->IsSubMenu(), expected.id == wxID_ANY) << expected.label;
            if (item->IsSubMenu()) {
                continue;
            }
            EXPECT_EQ(item->GetId(), expected.id) << expected.label;
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL) << expected.label;
            EXPECT_TRUE(item->IsEnabled()) << expected.label;
            EXPECT_TRUE(item->GetHelp().empty()) << expected.label;
        }
    }
}

TEST(MainWindow, SharedChoosersAreOpenFileDialogsThatGoWithTheFrame) {
    const std::size_t windowsBefore = wxTopLevelWindows.size();
    {
        FrameHolder frame;
        for (wxFileDialog* chooser : {frame->WxOpenFileDialog, frame->WxOpenFileDialogInitialHeads,
                                      frame->WxOpenFileDialogBoundaryCond}) {
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->GetMessage(), wxT("Choose a file"));
            EXPECT_TRUE(chooser->GetWindowStyleFlag() & wxFD_OPEN);
            EXPECT_FALSE(chooser->GetWindowStyleFlag() & wxFD_FILE_MUST_EXIST);
            EXPECT_TRUE(chooser->GetPath().empty());
        }
        EXPECT_NE(frame->WxOpenFileDialog, frame->WxOpenFileDialogInitialHeads);
        EXPECT_NE(frame->WxOpenFileDialog, frame->WxOpenFileDialogBoundaryCond);
        EXPECT_NE(frame->WxOpenFileDialogInitialHeads, frame->WxOpenFileDialogBoundaryCond);
    }
    EXPECT_EQ(wxTopLevelWindows.size(), windowsBefore) << "choosers outlive the frame";
}

// Reads the frame's static event table, which wx keeps protected.
struct EventTableOf : gui2Frm {
    static const wxEventTableEntry* entries(gui2Frm* frame) {
        return (frame->*(&EventTableOf::GetEventTable))()->entries;
    }
};

// Every handler must be reachable by exactly the event its control sends.
TEST(MainWindow, EventTableBindsEachControlOnce) {
    const std::set<std::pair<wxEventType, int>> expected = [] {
        std::set<std::pair<wxEventType, int>> rows = {{wxEVT_CLOSE_WINDOW, wxID_ANY}};
        for (int id : {1119, 1030, 1031, 1038, 1032, 1034, 1035, 1036}) {
            rows.insert({wxEVT_MENU, id});
        }
        for (int id : {1143, 1130, 1142, 1141, 1137, 1116, 1112, 1111, 1105, 1102,
                       1066, 1065, 1064, 1058, 1057, 1083, 1082, 1081, 1080, 1079,
                       1078, 1072, 1051, 1050, 1049, 1048, 1047, 1046, 1151, 1152}) {
            rows.insert({wxEVT_BUTTON, id});
        }
        for (int id : {1136, 1133}) {
            rows.insert({wxEVT_CHECKBOX, id});
        }
        for (int id : {1135, 1132}) {
            rows.insert({wxEVT_LISTBOX, id});
        }
        for (int id : {1097, 1096, 1093, 1092, 1091}) {
            rows.insert({wxEVT_RADIOBUTTON, id});
        }
        return rows;
    }();

    FrameHolder frame;
    std::set<std::pair<wxEventType, int>> bound;
    std::size_t rows = 0;
    for (const wxEventTableEntry* entry = EventTableOf::entries(frame.get());
         entry->m_fn != nullptr; ++entry) {
        EXPECT_EQ(entry->m_lastId, wxID_ANY) << "id range at " << entry->m_id;
        bound.insert({entry->m_eventType, entry->m_id});
        ++rows;
    }
    EXPECT_EQ(rows, bound.size()) << "two rows bind the same event";
    EXPECT_EQ(bound, expected);
}

TEST(MainWindow, ExitDestroysTheFrameWithoutAsking) {
    FrameHolder frame;
    chooseMenu(frame.get(), gui2Frm::ID_MNU_EXIT_1032);
    processPendingEvents();
    EXPECT_FALSE(frame.alive());
}

TEST(MainWindow, CloseBoxDestroysTheFrameAndCannotBeVetoed) {
    FrameHolder frame;
    frame->Close(false);
    processPendingEvents();
    EXPECT_FALSE(frame.alive());
}

TEST(MainWindow, ManualShowsManual) {
    FrameHolder frame;
    wxString text;
    wxTEST_DIALOG(chooseMenu(frame.get(), gui2Frm::ID_MNU_MANUAL_1035), ExpectMessageBox(&text));
    EXPECT_EQ(text, wxT("Manual"));
    EXPECT_TRUE(frame.alive());
}

TEST(MainWindow, AboutNamesTheProgramAndItsVersion) {
    FrameHolder frame;
    wxString text;
    wxTEST_DIALOG(chooseMenu(frame.get(), gui2Frm::ID_MNU_ABOUT_1036), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxT("VELDRA"))) << text;
    EXPECT_TRUE(text.Contains(wxT("MODFLOW"))) << text;
    EXPECT_TRUE(text.Contains(wxT(VELDRA_VERSION))) << text;
}

// Help Topics, Open Project, Save Project and Save Project As show nothing (any dialog
// would fail the test) and change nothing.
TEST(MainWindow, InertMenuItemsDoNothing) {
    FrameHolder frame;
    frame->model.projectDirectory = "/somewhere/p";
    frame->model.surfaceCount = 3;
    // Open, Save and Save As work on the project file (project_file_menu_test).
    chooseMenu(frame.get(), gui2Frm::ID_MNU_HELPTOPICS_1034);
    processPendingEvents();
    EXPECT_TRUE(frame.alive());
    EXPECT_EQ(frame->model.projectDirectory, "/somewhere/p");
    EXPECT_EQ(frame->model.surfaceCount, 3);
}

// The harness itself: a dialog no expectation answers fails the test instead of hanging it.
TEST(GuiTestHarness, UnexpectedDialogFailsTheTestAndIsCancelled) {
    EXPECT_NONFATAL_FAILURE(showMessage(wxT("nobody expects this")), "Unexpected modal dialog");
}

} // namespace
