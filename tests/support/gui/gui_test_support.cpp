/*
 * Gives the test helpers their behaviour. Control helpers build the event a real click would send
 * and pass it to the control's own handler chain, and the menu helpers find items by label,
 * turning each miss into a test failure. FrameHolder destroys its window and then drains pending
 * and idle work, so the window is gone before the next test starts. Each OnInvoked body runs in
 * place of ShowModal() while wxTEST_DIALOG is active: it checks the dialog, records into the
 * caller's pointers and returns the button id a real dialog would.
 */
#include "support/gui/gui_test_support.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

namespace veldra::test {

void click(wxWindow* button) {
    // ASSERT_NE returns from this void function on failure, so a null button never reaches
    // GetId().
    ASSERT_NE(button, nullptr);
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void toggle(wxCheckBox* box, bool ticked) {
    ASSERT_NE(box, nullptr);
    // The value is set first, so a handler that reads the box itself sees the new state.
    box->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(ticked ? 1 : 0);
    box->ProcessWindowEvent(event);
}

void select(wxRadioButton* button) {
    ASSERT_NE(button, nullptr);
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->ProcessWindowEvent(event);
}

wxMenuItem* menuItem(wxFrame* frame, const wxString& menu, const wxString& item) {
    wxMenuBar* bar = frame->GetMenuBar();
    if (bar == nullptr) {
        ADD_FAILURE() << "the window has no menu bar";
        return nullptr;
    }
    // FindMenuItem compares labels without their mnemonics and returns wxNOT_FOUND on a miss.
    const int id = bar->FindMenuItem(menu, item);
    if (id == wxNOT_FOUND) {
        ADD_FAILURE() << "no menu item \"" << menu.utf8_string() << " > " << item.utf8_string()
                      << "\"";
        return nullptr;
    }
    return bar->FindItem(id);
}

void chooseMenu(wxFrame* frame, const wxString& menu, const wxString& item) {
    const wxMenuItem* found = menuItem(frame, menu, item);
    ASSERT_NE(found, nullptr);
    // ProcessCommand returns false when no handler took the id.
    EXPECT_TRUE(frame->ProcessCommand(found->GetId()))
        << "menu item \"" << menu.utf8_string() << " > " << item.utf8_string() << "\" not handled";
}

void chooseRecentProject(wxFrame* frame, std::size_t position) {
    const wxMenuItem* recent = menuItem(frame, "File", "Recent Projects");
    ASSERT_NE(recent, nullptr);
    ASSERT_NE(recent->GetSubMenu(), nullptr) << "Recent Projects is no submenu";
    wxMenu* projects = recent->GetSubMenu();
    // Positions count from 1: with 3 projects, position 3 passes and selects index 2.
    ASSERT_GE(projects->GetMenuItemCount(), position) << "fewer recent projects than " << position;
    const int id = projects->FindItemByPosition(position - 1)->GetId();
    EXPECT_TRUE(frame->ProcessCommand(id)) << "recent project " << position << " not handled";
}

wxWindow* childLabelled(wxWindow* parent, const wxString& label) {
    // Only direct children are searched, and the first match wins.
    for (wxWindow* child : parent->GetChildren()) {
        if (child->GetLabel() == label) {
            return child;
        }
    }
    ADD_FAILURE() << "no control labelled \"" << label.utf8_string() << "\"";
    return nullptr;
}

void processPendingEvents() {
    wxTheApp->ProcessPendingEvents();
    wxYield();
    // Idle processing deletes the windows that Destroy() queued.
    wxTheApp->ProcessIdle();
}

namespace {
// A count rather than a flag, so nested scopes keep the allowance until the outermost one ends.
int realModalDialogsAllowed = 0;
}

AllowRealModalDialogs::AllowRealModalDialogs() {
    ++realModalDialogsAllowed;
}

AllowRealModalDialogs::~AllowRealModalDialogs() {
    --realModalDialogsAllowed;
}

bool AllowRealModalDialogs::active() {
    return realModalDialogsAllowed > 0;
}

FrameHolder::FrameHolder()
    : frame_(new gui2Frm(nullptr, 1, wxT("gui2"), wxDefaultPosition, wxDefaultSize,
                         wxDEFAULT_FRAME_STYLE)) {}

FrameHolder::~FrameHolder() {
    // The frame may already have closed itself, and Destroy() must not be called on a window that
    // no longer exists.
    if (alive()) {
        frame_->Destroy();
    }
    // Destroy() only queues the deletion; the idle processing here carries it out before the
    // holder is gone.
    processPendingEvents();
}

bool FrameHolder::alive() const {
    // A destroyed top-level window leaves wxTopLevelWindows, so finding frame_ there means it is
    // still alive.
    return wxTopLevelWindows.Find(frame_) != nullptr;
}

int ExpectMessageBox::OnInvoked(wxMessageDialog* dialog) const {
    EXPECT_EQ(dialog->GetCaption(), wxT("Message"));
    const long style = dialog->GetMessageDialogStyle();
    EXPECT_TRUE(style & wxOK) << "message box without OK";
    // Any Cancel or Yes/No bit fails the check, so only a plain OK box passes.
    EXPECT_FALSE(style & (wxCANCEL | wxYES_NO)) << "message box with more than OK";
    EXPECT_EQ(dialog->GetParent(), nullptr) << "message box with a parent window";
    // Each constructor sets only one of the two pointers.
    if (text_ != nullptr) {
        *text_ = dialog->GetMessage();
    }
    if (texts_ != nullptr) {
        texts_->push_back(dialog->GetMessage());
    }
    return wxID_OK;
}

int ExpectQuestion::OnInvoked(wxMessageDialog* dialog) const {
    EXPECT_EQ(dialog->GetCaption(), wxT("Message"));
    EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxYES_NO) << "not a yes/no question";
    EXPECT_EQ(dialog->GetParent(), nullptr) << "question with a parent window";
    if (text_ != nullptr) {
        *text_ = dialog->GetMessage();
    }
    // The answer was fixed when the expectation was built.
    return yes_ ? wxID_YES : wxID_NO;
}

int ExpectFileChosen::OnInvoked(wxFileDialog* dialog) const {
    dialog->SetPath(path_);
    // GTK's chooser takes the new selection from its main loop, after listing the directory
    // in the background; on a loaded machine under the sanitizers that can take seconds, and a
    // listing that ends late can drop the selection: it is set again every two seconds.
    wxStopWatch waited;
    long lastSet = 0;
    // The path is set again about every 2 s, roughly fourteen times at most, before the 30 s limit
    // ends the wait.
    while (dialog->GetPath() != path_ && waited.Time() < 30000) {
        wxYield();
        wxMilliSleep(1);
        if (waited.Time() - lastSet >= 2000) {
            lastSet = waited.Time();
            dialog->SetPath(path_);
        }
    }
    // Even after a timeout OK is returned, so the code under test goes on and any later checks
    // still run.
    EXPECT_EQ(dialog->GetPath(), path_) << "the file chooser did not take the path";
    return wxID_OK;
}

int ExpectFileCancelled::OnInvoked(wxFileDialog* dialog) const {
    if (message_ != nullptr) {
        *message_ = dialog->GetMessage();
    }
    return wxID_CANCEL;
}

int ExpectMultiChoice::OnInvoked(wxMultiChoiceDialog* dialog) const {
    if (items_ != nullptr) {
        items_->clear();
        // The dialog shows its items in a check list box, its only list control.
        for (wxWindow* child : dialog->GetChildren()) {
            // The first child that holds items is taken, and its strings replace whatever `items_`
            // held before.
            if (auto* list = dynamic_cast<wxItemContainerImmutable*>(child)) {
                *items_ = list->GetStrings();
                break;
            }
        }
    }
    if (cancel_) {
        // A cancelled answer still records the offered items and sets no selections.
        return wxID_CANCEL;
    }
    dialog->SetSelections(selections_);
    // SetSelections() only marks the list; OK copies the marks into GetSelections().
    dialog->TransferDataFromWindow();
    return wxID_OK;
}

} // namespace veldra::test
