#include "app/manual_window.h"
#include "ui/message_box.h"
#include "support/gui/gui_test_support.h"
#include "support/temp_dir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/display.h>
#include <wx/fileconf.h>

#include <set>
#include <utility>
#include <vector>

using veldra::test::chooseMenu;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;
using veldra::test::processPendingEvents;

namespace {

TEST(MainWindow, IsAResizableFrameWithItsTitleAndAStatusBar) {
    FrameHolder frame;
    EXPECT_EQ(frame->GetTitle(), wxT("VELDRA: GIS - MODFLOW Interface"));
    EXPECT_EQ(frame->GetSize(), gui2Frm::defaultSize());
    EXPECT_EQ(frame->GetId(), 1);
    const long style = frame->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxRESIZE_BORDER);
    EXPECT_TRUE(style & wxMAXIMIZE_BOX);
    EXPECT_TRUE(style & wxCAPTION);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    ASSERT_NE(frame->GetStatusBar(), nullptr);
    EXPECT_FALSE(frame->GetStatusBar()->GetStatusText().empty());
}

// The tab a point of the notebook's tab strip belongs to; -1 for none.
int tabAt(wxNotebook* notebook, const wxPoint& point) {
    long flags = 0;
    const int tab = notebook->HitTest(point, &flags);
    return (flags & wxBK_HITTEST_NOWHERE) != 0 ? -1 : tab;
}

// At the size it opens with, the notebook shows every tab: scanning its tab strip finds all
// nine, including "Proof+Export", which runs the model.
TEST(MainWindow, EveryTabIsVisibleAtTheDefaultSize) {
    FrameHolder frame;
    frame->Show();
    wxNotebook* notebook = frame->WxNotebook1;
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    std::set<int> seen;
    const int stripHeight = notebook->GetSize().y - notebook->GetPage(0)->GetSize().y;
    for (int x = 0; x < notebook->GetSize().x; x += 3) {
        for (int y = 2; y < stripHeight; y += 4) {
            if (const int tab = tabAt(notebook, wxPoint(x, y)); tab >= 0) {
                seen.insert(tab);
            }
        }
    }
    for (std::size_t tab = 0; tab < notebook->GetPageCount(); ++tab) {
        EXPECT_TRUE(seen.count(static_cast<int>(tab)))
            << "\"" << notebook->GetPageText(tab) << "\" is hidden behind the scroll arrows";
    }
    // The pages grow with the window.
    const wxSize pageBefore = notebook->GetPage(0)->GetSize();
    frame->SetSize(frame->GetSize() + wxSize(200, 100));
    frame->Layout();
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_GT(notebook->GetPage(0)->GetSize().x, pageBefore.x);
    EXPECT_GT(notebook->GetPage(0)->GetSize().y, pageBefore.y);
}

// The window keeps its size and place in the settings when it closes and takes them back when
// it opens again; a test's own settings file stands in for the user's. (Without a window
// manager GTK reports sizes less the guessed decorations, so the test checks what is kept.)
TEST(MainWindow, RemembersItsSizeAndPosition) {
    TempDir settings;
    const auto file = settings.path() / "settings.ini";
    wxConfigBase* before = wxConfigBase::Set(
        new wxFileConfig(wxT("veldra-test"), wxEmptyString, wxString::FromUTF8(file.string()),
                         wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    {
        FrameHolder first;
        first->rememberGeometry();
        first->Close(true);
        processPendingEvents();
    }
    wxConfigBase::Get()->Flush();
    const std::string kept = readFileText(file);
    EXPECT_NE(kept.find("frame"), std::string::npos) << kept;
    long width = 0;
    long height = 0;
    wxConfigBase::Get()->SetPath(wxT("/Persistent_Options/Window/frame"));
    EXPECT_TRUE(wxConfigBase::Get()->Read(wxT("w"), &width)) << kept;
    EXPECT_TRUE(wxConfigBase::Get()->Read(wxT("h"), &height)) << kept;
    EXPECT_GT(width, 700);
    EXPECT_GT(height, 400);
    wxConfigBase::Get()->SetPath(wxT("/"));
    // A new window restores them: its size comes from the settings, not from its default.
    wxConfigBase::Get()->Write(wxT("/Persistent_Options/Window/frame/w"), 900L);
    wxConfigBase::Get()->Write(wxT("/Persistent_Options/Window/frame/h"), 560L);
    {
        FrameHolder second;
        const wxSize opened = second->GetSize();
        second->rememberGeometry();
        EXPECT_NE(second->GetSize(), opened);
        EXPECT_LT(second->GetSize().x, opened.x);
    }
    delete wxConfigBase::Set(before);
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
    // Each reserved page says in one line what it is kept for and that this version lacks it.
    for (wxPanel* reserved : {frame->WxNoteBookPageModpath, frame->WxNoteBookPageSolver,
                              frame->WxNoteBookPageObsPoints}) {
        ASSERT_EQ(reserved->GetChildren().size(), 1u);
        auto* line = dynamic_cast<wxStaticText*>(reserved->GetChildren().front());
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->GetLabel().StartsWith("Reserved for ")) << line->GetLabel();
        EXPECT_TRUE(line->GetLabel().EndsWith("not part of this version.")) << line->GetLabel();
        EXPECT_FALSE(line->GetLabel().Contains("\n"));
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

// Help > Manual shows the manual shipped in docs/ at its start, Help Topics the same window
// at its contents; neither opens a second window.
TEST(MainWindow, ManualAndHelpTopicsShowTheShippedManual) {
    ASSERT_TRUE(findManual().has_value());
    FrameHolder frame;
    chooseMenu(frame.get(), gui2Frm::ID_MNU_MANUAL_1035);
    auto* manual = dynamic_cast<ManualWindow*>(wxWindow::FindWindowByName(kManualWindowName));
    ASSERT_NE(manual, nullptr);
    EXPECT_TRUE(manual->IsShown());
    EXPECT_EQ(manual->html()->GetOpenedPageTitle(), wxT("VELDRA Manual"));
    EXPECT_TRUE(manual->html()->GetOpenedAnchor().empty());
    const wxString text = manual->html()->ToText();
    for (const char* part : {"Discretization", "demo.dis", "converted", "written as typed",
                             "run report", "was not written"}) {
        EXPECT_TRUE(text.Contains(part)) << part;
    }

    chooseMenu(frame.get(), gui2Frm::ID_MNU_HELPTOPICS_1034);
    EXPECT_EQ(wxWindow::FindWindowByName(kManualWindowName), manual) << "a second window";
    EXPECT_EQ(manual->html()->GetOpenedAnchor(), wxT("contents"));
}

TEST(MainWindow, AboutNamesTheProgramAndItsVersion) {
    FrameHolder frame;
    wxString text;
    wxTEST_DIALOG(chooseMenu(frame.get(), gui2Frm::ID_MNU_ABOUT_1036), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxT("VELDRA"))) << text;
    EXPECT_TRUE(text.Contains(wxT("MODFLOW"))) << text;
    EXPECT_TRUE(text.Contains(wxT(VELDRA_VERSION))) << text;
}

// The harness itself: a dialog no expectation answers fails the test instead of hanging it.
TEST(GuiTestHarness, UnexpectedDialogFailsTheTestAndIsCancelled) {
    EXPECT_NONFATAL_FAILURE(showMessage(wxT("nobody expects this")), "Unexpected modal dialog");
}

} // namespace
