// The generic driver against a window of the test's own: a control is found by its name
// anywhere below the window, and a press gives the texts of all the message boxes it showed.

#include "support/gui/page_driver.h"
#include "ui/message_box.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace veldra::test;

namespace {

// A frame whose panel holds, one panel further down, a button that shows `boxes` messages.
class Speaker : public ::testing::Test {
protected:
    Speaker() {
        auto* inner = new wxPanel(panel);
        auto* button = new wxButton(inner, wxID_ANY, wxT("Speak"), wxDefaultPosition, wxDefaultSize,
                                    0, wxDefaultValidator, wxT("speak"));
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            for (int box = 1; box <= boxes; ++box) {
                showMessage(wxString::Format(wxT("box %d"), box));
            }
        });
    }
    ~Speaker() override {
        frame->Destroy();
        processPendingEvents();
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, wxT("driver test"));
    wxPanel* panel = new wxPanel(frame);
    int boxes = 1;
    WindowDriver driver{panel, wxT("the test panel")};
};

TEST_F(Speaker, PressForMessagesGivesEveryBoxInOrder) {
    EXPECT_EQ(driver.pressForMessages("speak"), messages({"box 1"}));
    boxes = 3;
    EXPECT_EQ(driver.pressForMessages("speak"), messages({"box 1", "box 2", "box 3"}));
}

TEST_F(Speaker, PressWithoutAMessageFails) {
    boxes = 0;
    EXPECT_NONFATAL_FAILURE(driver.pressForMessages("speak"), "was not shown");
}

TEST_F(Speaker, UnknownNameOrWrongTypeFailsAndGivesNothing) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(driver.window("silent"), nullptr),
                            "the test panel has no control \"silent\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(driver.control<wxPanel>("speak"), nullptr), "is a wxButton");
}

} // namespace
