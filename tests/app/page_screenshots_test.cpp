#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

namespace {

void settle() {
    for (int i = 0; i < 50; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
}

// Saves a picture of the main window at its default size with each tab selected in turn, into
// the folder named by VELDRA_SCREENSHOT_DIR: a way to compare the pages before and after a
// change by eye. Run it on demand with --gtest_also_run_disabled_tests.
TEST(PageScreenshots, DISABLED_EachTabAtTheDefaultSize) {
    const char* folder = std::getenv("VELDRA_SCREENSHOT_DIR");
    ASSERT_NE(folder, nullptr) << "set VELDRA_SCREENSHOT_DIR";
    veldra::test::FrameHolder frame;
    frame->Show();
    settle();
    wxNotebook* notebook = nullptr;
    for (wxWindow* child : frame->GetChildren()) {
        if (auto* book = dynamic_cast<wxNotebook*>(child)) {
            notebook = book;
        }
    }
    ASSERT_NE(notebook, nullptr);
    for (std::size_t page = 0; page < notebook->GetPageCount(); ++page) {
        notebook->SetSelection(page);
        EXPECT_EQ(notebook->GetSelection(), static_cast<int>(page));
        frame->Refresh();
        frame->Update();
        settle();
        wxString name = notebook->GetPageText(page);
        name.Replace(wxT("+"), wxT("-"));
        name.Replace(wxT(" "), wxT("-"));
        const wxString path = wxString::FromUTF8(folder) +
                              wxString::Format(wxT("/%zu-"), page + 1) + name + wxT(".png");
        // The whole window as the X server shows it: menu bar, notebook and status bar.
        const wxRect area = frame->GetScreenRect();
        const std::string command = "xwd -root -silent | /usr/bin/convert xwd:- -crop " +
                                    std::to_string(area.width) + "x" + std::to_string(area.height) +
                                    "+" + std::to_string(area.x) + "+" + std::to_string(area.y) +
                                    " '" + path.utf8_string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

} // namespace
