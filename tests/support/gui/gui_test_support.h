#pragma once

// Pieces for driving the main window and its dialogs in GUI tests. Modal dialogs are answered
// with wxTEST_DIALOG and the expectations below, for example:
//
//     wxString text;
//     wxTEST_DIALOG(chooseMenu(frame.get(), "Help", "About"), ExpectMessageBox(&text));
//
//     wxTEST_DIALOG(page.press(DiscretizationControls::insertSurface),
//                   ExpectFileChosen(gridPath));
//
// Pages are driven through the drivers of page_driver.h.
// A dialog that no expectation answers fails the test and is cancelled (see gui_test_main).

#include "app/gui2Frm.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace veldra::test {

// Clicks `button` as the user would: a wxEVT_BUTTON from the button, processed by the
// button's own handler chain, so the frame's static event table runs the handler.
void click(wxWindow* button);

// Ticks or unticks `box` and sends the wxEVT_CHECKBOX a user's click sends.
void toggle(wxCheckBox* box, bool ticked);

// Selects `button` and sends the wxEVT_RADIOBUTTON a user's click sends.
void select(wxRadioButton* button);

// Chooses the item `item` of the menu `menu` of the frame's menu bar, by their labels, as the
// user does.
void chooseMenu(wxFrame* frame, const wxString& menu, const wxString& item);

// The menu item `item` of the menu `menu`; nullptr (and a test failure) when there is none.
wxMenuItem* menuItem(wxFrame* frame, const wxString& menu, const wxString& item);

// Chooses the project at `position` (from 1) of File > Recent Projects.
void chooseRecentProject(wxFrame* frame, std::size_t position);

// The child of `parent` whose label reads `label`, for controls without a name of their own;
// nullptr (and a test failure) when there is none.
wxWindow* childLabelled(wxWindow* parent, const wxString& label);

// Processes pending events and idle work, including windows waiting to be destroyed.
void processPendingEvents();

// While it lives, modal dialogs that no wxTEST_DIALOG expectation answers run for real instead
// of failing the test. For a test that drives a genuine modal loop itself (for instance with
// wxTheApp->CallAfter clicking the dialog's OK button).
class AllowRealModalDialogs {
public:
    AllowRealModalDialogs();
    ~AllowRealModalDialogs();
    AllowRealModalDialogs(const AllowRealModalDialogs&) = delete;
    AllowRealModalDialogs& operator=(const AllowRealModalDialogs&) = delete;

    static bool active();
};

// A new main window, destroyed (if still alive) when the holder goes.
class FrameHolder {
public:
    FrameHolder();
    ~FrameHolder();
    FrameHolder(const FrameHolder&) = delete;
    FrameHolder& operator=(const FrameHolder&) = delete;

    gui2Frm* operator->() const { return frame_; }
    gui2Frm* get() const { return frame_; }
    // Whether the window still exists (it may have destroyed itself).
    bool alive() const;

private:
    gui2Frm* frame_;
};

// A message box, answered with OK. Stores its text in `*text` or appends it to `*texts` (if
// given) and checks that it has the program's one form: caption "Message", a single OK button,
// no parent.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    explicit ExpectMessageBox(wxString* text = nullptr) : text_(text) {}
    explicit ExpectMessageBox(std::vector<wxString>* texts) : texts_(texts) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    wxString* text_ = nullptr;
    std::vector<wxString>* texts_ = nullptr;
};

// A yes/no question (caption "Message", no parent), answered with Yes when `yes` is set and
// No otherwise. Stores its text in `*text` (if given).
class ExpectQuestion : public wxExpectModalBase<wxMessageDialog, ExpectQuestion> {
public:
    explicit ExpectQuestion(bool yes, wxString* text = nullptr) : yes_(yes), text_(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;

private:
    bool yes_;
    wxString* text_;
};

// A file chooser, answered with OK after `path` has been selected in it (GTK selects
// asynchronously: the expectation waits until the chooser reports the path). An open-style
// chooser takes only existing files; a save-style one also takes a new name.
class ExpectFileChosen : public wxExpectModalBase<wxFileDialog, ExpectFileChosen> {
public:
    explicit ExpectFileChosen(const wxString& path) : path_(path) {}
    explicit ExpectFileChosen(const std::string& utf8Path) : path_(wxString::FromUTF8(utf8Path)) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString path_;
};

// A file chooser, cancelled. Stores its message (title) in `*message` if given.
class ExpectFileCancelled : public wxExpectModalBase<wxFileDialog, ExpectFileCancelled> {
public:
    explicit ExpectFileCancelled(wxString* message = nullptr) : message_(message) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override;

private:
    wxString* message_;
};

// A multiple-choice dialog, answered with OK after the items at `selections` have been
// chosen; with `cancel` set, cancelled instead. Stores the offered items in `*items` if given.
class ExpectMultiChoice : public wxExpectModalBase<wxMultiChoiceDialog, ExpectMultiChoice> {
public:
    explicit ExpectMultiChoice(wxArrayInt selections, wxArrayString* items = nullptr)
        : selections_(std::move(selections)), items_(items) {}
    static ExpectMultiChoice Cancelled(wxArrayString* items = nullptr) {
        ExpectMultiChoice expectation(wxArrayInt(), items);
        expectation.cancel_ = true;
        return expectation;
    }

protected:
    int OnInvoked(wxMultiChoiceDialog* dialog) const override;

private:
    wxArrayInt selections_;
    wxArrayString* items_;
    bool cancel_ = false;
};

// Any other dialog of class T (for instance TimePeriodSettings or paramSetting): `answer` runs
// while the dialog exists but is not shown; it sets the dialog's controls, sends its OK
// button event if a real run would, and returns the code ShowModal() returns.
//
//     wxTEST_DIALOG(page.press(DiscretizationControls::insertPeriod),
//                   ExpectDialog<SomeDialog>([](SomeDialog* dialog) {
//                       dialog->someEdit->SetValue("30");
//                       click(dialog->okButton);
//                       return wxID_OK;
//                   }));
template <class T> class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>> {
public:
    explicit ExpectDialog(std::function<int(T*)> answer) : answer_(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return answer_(dialog); }

private:
    std::function<int(T*)> answer_;
};

} // namespace veldra::test
