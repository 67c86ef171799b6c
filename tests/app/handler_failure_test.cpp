// An exception that escapes a handler of the main window is reported in a message box; the
// program goes on and nothing is changed.
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using veldra::test::chooseMenu;
using veldra::test::ExpectMessageBox;
using veldra::test::FrameHolder;

namespace {

struct Escape {
    const char* name;
    std::function<void()> raise;
    const char* reported;
};

// Shown for GetParam() in test listings and failure messages, instead of the case's bytes.
void PrintTo(const Escape& testCase, std::ostream* out) {
    *out << testCase.name;
}

const Escape escapes[] = {
    {"OutOfMemory", [] { throw std::bad_alloc(); }, "not enough memory"},
    {"LibraryError", [] { throw std::length_error("vector::_M_default_append"); },
     "vector::_M_default_append"},
    {"NotAStandardException", [] { throw 42; }, "an unknown error occurred"},
};

class HandlerFailure : public testing::TestWithParam<Escape> {};

// A menu handler of the window's event table whose work throws.
TEST_P(HandlerFailure, InAMenuHandlerIsReportedAndChangesNothing) {
    FrameHolder frame;
    frame->newProjectChooser = [](const wxString&) -> std::optional<std::string> {
        GetParam().raise();
        return std::nullopt;
    };
    wxString message;
    wxTEST_DIALOG(chooseMenu(frame.get(), "File", "New Project"), ExpectMessageBox(&message));
    EXPECT_NE(message.utf8_string().find(GetParam().reported), std::string::npos)
        << message.utf8_string();
    EXPECT_TRUE(frame->model.projectName.empty());
    EXPECT_TRUE(frame->model.preDirectory.empty());
    EXPECT_TRUE(frame.alive());
}

// A button of a page: the click travels from the button up to its page, whose handler throws.
// The next click is handled as usual.
TEST_P(HandlerFailure, InAButtonHandlerIsReportedAndTheWindowGoesOn) {
    FrameHolder frame;
    const veldra::test::RechargeWellsPage page(frame.get());
    const char* const save = veldra::test::RechargeWellsControls::saveToModflow;
    const int id = page.window(save)->GetId();
    auto throwing = [](wxCommandEvent&) { GetParam().raise(); };
    // Bound after the page's own handler, it runs first.
    page.page()->Bind(wxEVT_BUTTON, throwing, id);
    wxString message;
    wxTEST_DIALOG(page.press(save), ExpectMessageBox(&message));
    EXPECT_NE(message.utf8_string().find(GetParam().reported), std::string::npos)
        << message.utf8_string();

    page.page()->Unbind(wxEVT_BUTTON, throwing, id);
    wxTEST_DIALOG(page.press(save), ExpectMessageBox(&message));
    EXPECT_EQ(message.utf8_string().find("could not be completed"), std::string::npos)
        << message.utf8_string();
}

INSTANTIATE_TEST_SUITE_P(Exceptions, HandlerFailure, testing::ValuesIn(escapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
