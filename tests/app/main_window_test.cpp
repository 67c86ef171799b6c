#include "app/manual_window.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"
#include "ui/message_box.h"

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
using namespace veldra::test;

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
    wxNotebook* notebook = notebookOf(frame.get());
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
    wxNotebook* notebook = notebookOf(frame.get());
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetParent(), frame.get());

    const std::vector<const char*> tabs = {
        DiscretizationControls::tab, ParametersControls::tab,    BoundaryConditionsControls::tab,
        RechargeWellsControls::tab,  OutputControlControls::tab, ProofExportControls::tab,
        ReservedPages::modpath,      ReservedPages::solver,      ReservedPages::obsPoints,
    };
    ASSERT_EQ(notebook->GetPageCount(), tabs.size());
    std::set<wxWindow*> pages;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        SCOPED_TRACE(tabs[i]);
        EXPECT_EQ(notebook->GetPageText(i), wxString(tabs[i]));
        pages.insert(notebook->GetPage(i));
        // The pages lay out their controls for at least this much room.
        EXPECT_GE(notebook->GetPage(i)->GetSize().x, 685);
        EXPECT_GE(notebook->GetPage(i)->GetSize().y, 287);
    }
    EXPECT_EQ(pages.size(), tabs.size()) << "a page stands under two tabs";
    EXPECT_EQ(notebook->GetSelection(), 0) << "the first page is not shown at start";
    // Each reserved page says in one line what it is kept for and that this version lacks it.
    for (const char* tab :
         {ReservedPages::modpath, ReservedPages::solver, ReservedPages::obsPoints}) {
        wxWindow* reserved = pageWithTab(frame.get(), tab);
        ASSERT_NE(reserved, nullptr);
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
    ASSERT_EQ(bar->GetMenuCount(), 3u);

    struct Item {
        const char* label;
        bool submenu;
        const char* help; // what the status bar says while the item is highlighted
    };
    const std::vector<std::pair<const char*, std::vector<Item>>> menus = {
        {"File",
         {{"New Project", false, "Start a project in a folder of its own"},
          {"Open Project", false, "Open a project file"},
          {"Save Project", false, "Save the pages into the project file"},
          {"Save Project As", false, "Save the pages as a new project"},
          {"Recent Projects", true, ""},
          {"Exit", false, "Close VELDRA"}}},
        {"View", {{"Head maps...", false, "Show the transferred head grids as maps"}}},
        {"Help",
         {{"Help Topics", false, "Show the contents of the manual"},
          {"Manual", false, "Show the manual"},
          {"About", false, "Show the version of VELDRA"}}},
    };
    std::set<int> ids;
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
            EXPECT_EQ(item->IsSubMenu(), expected.submenu) << expected.label;
            if (item->IsSubMenu()) {
                continue;
            }
            EXPECT_TRUE(ids.insert(item->GetId()).second)
                << expected.label << " shares its command with another item";
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL) << expected.label;
            EXPECT_TRUE(item->IsEnabled()) << expected.label;
            EXPECT_EQ(item->GetHelp(), wxString(expected.help)) << expected.label;
        }
    }
}

// The choosers the pages' Insert buttons open: open-style file dialogs asking "Choose a file",
// one for the surfaces, one for the boundary grids and one for the initial heads, so that
// each remembers its own folder; they go with the frame.
TEST(MainWindow, SharedChoosersAreOpenFileDialogsThatGoWithTheFrame) {
    const std::size_t windowsBefore = wxTopLevelWindows.size();
    {
        FrameHolder frame;
        frame->model.surfaceCount = 2; // one layer: the layer lists take an entry
        const auto chooserOf = [&frame](const wxString& tab, const char* insert) {
            wxFileDialog* shown = nullptr;
            wxTEST_DIALOG(PageDriver(frame.get(), tab).press(insert),
                          ExpectDialog<wxFileDialog>([&shown](wxFileDialog* chooser) {
                              shown = chooser;
                              EXPECT_EQ(chooser->GetMessage(), wxT("Choose a file"));
                              EXPECT_TRUE(chooser->GetWindowStyleFlag() & wxFD_OPEN);
                              EXPECT_FALSE(chooser->GetWindowStyleFlag() & wxFD_FILE_MUST_EXIST);
                              EXPECT_TRUE(chooser->GetPath().empty());
                              return wxID_CANCEL;
                          }));
            return shown;
        };
        wxFileDialog* surfaces =
            chooserOf(DiscretizationControls::tab, DiscretizationControls::insertSurface);
        wxFileDialog* boundaryGrids = chooserOf(BoundaryConditionsControls::tab,
                                                BoundaryConditionsControls::insertBoundaryGrid);
        wxFileDialog* initialHeads = chooserOf(BoundaryConditionsControls::tab,
                                               BoundaryConditionsControls::insertInitialHeads);
        ASSERT_NE(surfaces, nullptr);
        ASSERT_NE(boundaryGrids, nullptr);
        ASSERT_NE(initialHeads, nullptr);
        EXPECT_NE(surfaces, initialHeads);
        EXPECT_NE(surfaces, boundaryGrids);
        EXPECT_NE(initialHeads, boundaryGrids);
    }
    EXPECT_EQ(wxTopLevelWindows.size(), windowsBefore) << "choosers outlive the frame";
}

TEST(MainWindow, ExitDestroysTheFrameWithoutAsking) {
    FrameHolder frame;
    chooseMenu(frame.get(), "File", "Exit");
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
    chooseMenu(frame.get(), "Help", "Manual");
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

    chooseMenu(frame.get(), "Help", "Help Topics");
    EXPECT_EQ(wxWindow::FindWindowByName(kManualWindowName), manual) << "a second window";
    EXPECT_EQ(manual->html()->GetOpenedAnchor(), wxT("contents"));
}

TEST(MainWindow, AboutNamesTheProgramAndItsVersion) {
    FrameHolder frame;
    wxString text;
    wxTEST_DIALOG(chooseMenu(frame.get(), "Help", "About"), ExpectMessageBox(&text));
    EXPECT_TRUE(text.Contains(wxT("VELDRA"))) << text;
    EXPECT_TRUE(text.Contains(wxT("MODFLOW"))) << text;
    EXPECT_TRUE(text.Contains(wxT(VELDRA_VERSION))) << text;
}

// The harness itself: a dialog no expectation answers fails the test instead of hanging it.
TEST(GuiTestHarness, UnexpectedDialogFailsTheTestAndIsCancelled) {
    EXPECT_NONFATAL_FAILURE(showMessage(wxT("nobody expects this")), "Unexpected modal dialog");
}

} // namespace
