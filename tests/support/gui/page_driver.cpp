/*
 * Finds the main window's notebook pages by tab text and their controls by window name, and acts
 * on those controls the way a user would. Every lookup reports a gtest failure and returns nullptr
 * or an empty value instead of crashing, so a test keeps running and shows every missing name.
 * WindowDriver does the lookups and the control actions. Each page class builds its steps from
 * press() inside wxTEST_DIALOG and answers the dialog that the step opens. For controls whose
 * programmatic setters send no events, the list and choice actions build and dispatch the command
 * event themselves so that the page's own handlers run.
 */
#include "support/gui/page_driver.h"

#include "dialogs/run_report_dialog.h"
#include "dialogs/transfer_summary_dialog.h"
#include "pages/list_entries.h"
#include "support/gui/dialog_answers.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cstring>

namespace veldra::test {

namespace {

// Depth-first: each child is checked before its own children, so the first notebook in child order
// wins. The window passed in is never itself returned.
wxNotebook* notebookBelow(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* notebook = dynamic_cast<wxNotebook*>(child)) {
            return notebook;
        }
        if (wxNotebook* notebook = notebookBelow(child)) {
            return notebook;
        }
    }
    return nullptr;
}

} // namespace

// Records the failure but still returns nullptr, so callers must check the result themselves.
wxNotebook* notebookOf(wxWindow* frame) {
    wxNotebook* notebook = notebookBelow(frame);
    if (notebook == nullptr) {
        ADD_FAILURE() << "the window has no notebook";
    }
    return notebook;
}

// The first page whose text equals `tab` exactly wins; when no notebook exists, only the notebook
// failure is reported.
wxWindow* pageWithTab(wxWindow* frame, const wxString& tab) {
    wxNotebook* notebook = notebookOf(frame);
    if (notebook == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < notebook->GetPageCount(); ++i) {
        if (notebook->GetPageText(i) == tab) {
            return notebook->GetPage(i);
        }
    }
    ADD_FAILURE() << "no page has the tab \"" << tab.utf8_string() << "\"";
    return nullptr;
}

// Converts from UTF-8 so non-ASCII expected texts compare equal to the program's wxStrings; for
// example, messages({"a", "b"}) gives two entries in the same order.
Messages messages(std::initializer_list<const char*> texts) {
    Messages result;
    for (const char* text : texts) {
        result.push_back(wxString::FromUTF8(text));
    }
    return result;
}

// EXPECT rather than ASSERT, so the test continues: with no messages the result is empty, and with
// several it is the first.
wxString onlyMessage(const Messages& shown) {
    EXPECT_EQ(shown.size(), 1u) << "message boxes shown: " << shown.size();
    return shown.empty() ? wxString() : shown.front();
}

WindowDriver::WindowDriver(wxWindow* window, const wxString& what) : root_(window), what_(what) {}

// The found != root_ check keeps the page itself from being returned when its own name equals
// `name`.
wxWindow* WindowDriver::window(const char* name) const {
    if (root_ == nullptr) {
        return nullptr;
    }
    // Searched below this window only: another page may use the same name.
    if (wxWindow* found = root_->FindWindow(wxString::FromUTF8(name));
        found != nullptr && found != root_) {
        return found;
    }
    ADD_FAILURE() << what_.utf8_string() << " has no control \"" << name << "\"";
    return nullptr;
}

PageDriver::PageDriver(gui2Frm* frame, const wxString& tab)
    : WindowDriver(pageWithTab(frame, tab), wxT("the page \"") + tab + wxT("\"")), frame_(frame) {}

// SetSelection, unlike ChangeSelection, sends the page-change events that a tab click sends. The
// ASSERTs leave the function early when the notebook or the page is missing.
void PageDriver::show() const {
    wxNotebook* notebook = notebookOf(frame_);
    ASSERT_NE(notebook, nullptr);
    ASSERT_NE(page(), nullptr);
    notebook->SetSelection(static_cast<std::size_t>(notebook->FindPage(page())));
}

void WindowDriver::press(const char* name) const {
    click(control<wxButton>(name));
}

// One required box and four optional ones: a handler that shows one to five boxes passes. A press
// that shows no box fails.
Messages WindowDriver::pressForMessages(const char* name) const {
    // The first box must come, the others may: a handler shows at most a few in a row.
    Messages shown;
    wxTEST_DIALOG(press(name), ExpectMessageBox(&shown), ExpectMessageBox(&shown).Optional(),
                  ExpectMessageBox(&shown).Optional(), ExpectMessageBox(&shown).Optional(),
                  ExpectMessageBox(&shown).Optional());
    return shown;
}

// Gives an empty vector when the list is missing or is not a wxListBox.
std::vector<std::string> WindowDriver::entries(const char* list) const {
    const auto* box = control<wxListBox>(list);
    return box != nullptr ? entriesOf(box) : std::vector<std::string>();
}

std::vector<wxString> WindowDriver::shownEntries(const char* list) const {
    std::vector<wxString> shown;
    if (const auto* box = control<wxListBox>(list)) {
        for (unsigned int i = 0; i < box->GetCount(); ++i) {
            shown.push_back(box->GetString(i));
        }
    }
    return shown;
}

// The leading :: calls the free appendEntry from list_entries.h; without it, the name would
// resolve to this member function.
void WindowDriver::appendEntry(const char* list, const std::string& entry) const {
    auto* box = control<wxListBox>(list);
    ASSERT_NE(box, nullptr);
    ::appendEntry(box, entry);
}

// SetSelection alone sends no wxEVT_LISTBOX, so the event is built with the position and processed
// at once, running the page's selection handler before this returns.
void WindowDriver::selectEntry(const char* list, int position) const {
    auto* box = control<wxListBox>(list);
    ASSERT_NE(box, nullptr);
    box->SetSelection(position);
    wxCommandEvent event(wxEVT_LISTBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(position);
    box->ProcessWindowEvent(event);
}

// Same as selectEntry, but sends the double-click event, so a handler bound to double clicks runs.
void WindowDriver::doubleClickEntry(const char* list, int position) const {
    auto* box = control<wxListBox>(list);
    ASSERT_NE(box, nullptr);
    box->SetSelection(position);
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, box->GetId());
    event.SetEventObject(box);
    event.SetInt(position);
    box->ProcessWindowEvent(event);
}

wxString WindowDriver::label(const char* name) const {
    const wxWindow* found = window(name);
    return found != nullptr ? found->GetLabel() : wxString();
}

// A missing checkbox is passed on as nullptr rather than stopped here.
void WindowDriver::tick(const char* box, bool ticked) const {
    toggle(control<wxCheckBox>(box), ticked);
}

// A missing box reads as unticked, besides the failure reported by control().
bool WindowDriver::ticked(const char* box) const {
    const auto* found = control<wxCheckBox>(box);
    return found != nullptr && found->GetValue();
}

void WindowDriver::chooseOption(const char* name) const {
    select(control<wxRadioButton>(name));
}

bool WindowDriver::optionChosen(const char* name) const {
    const auto* found = control<wxRadioButton>(name);
    return found != nullptr && found->GetValue();
}

// FindString is called case-sensitively. The position is checked before SetSelection, and the
// event carries both the index and the text, as a user's choice would.
void WindowDriver::choose(const char* choice, const wxString& item) const {
    auto* found = control<wxChoice>(choice);
    ASSERT_NE(found, nullptr);
    const int position = found->FindString(item, true);
    ASSERT_NE(position, wxNOT_FOUND)
        << "\"" << choice << "\" offers no \"" << item.utf8_string() << "\"";
    found->SetSelection(position);
    wxCommandEvent event(wxEVT_CHOICE, found->GetId());
    event.SetEventObject(found);
    event.SetInt(position);
    event.SetString(item);
    found->ProcessWindowEvent(event);
}

wxString WindowDriver::chosen(const char* choice) const {
    const auto* found = control<wxChoice>(choice);
    return found != nullptr ? found->GetStringSelection() : wxString();
}

std::vector<wxString> WindowDriver::items(const char* choice) const {
    std::vector<wxString> texts;
    if (const auto* found = control<wxChoice>(choice)) {
        for (const wxString& item : found->GetStrings()) {
            texts.push_back(item);
        }
    }
    return texts;
}

// SetValue, unlike ChangeValue, sends the text-change event, so handlers that watch the field run
// as if the user typed.
void WindowDriver::type(const char* field, const wxString& text) const {
    auto* found = control<wxTextCtrl>(field);
    ASSERT_NE(found, nullptr);
    found->SetValue(text);
}

wxString WindowDriver::text(const char* field) const {
    const auto* found = control<wxTextCtrl>(field);
    return found != nullptr ? found->GetValue() : wxString();
}

// The file chooser opened by the button receives `path`.
void DiscretizationPage::insertSurface(const std::string& path) const {
    wxTEST_DIALOG(press(Names::insertSurface), ExpectFileChosen(path));
}

void DiscretizationPage::insertPeriod(const wxString& length, const wxString& timeStep,
                                      const wxString& state) const {
    // answerStressPeriod answers the stress period dialog that the Insert button opens.
    wxTEST_DIALOG(press(Names::insertPeriod), answerStressPeriod(length, timeStep, state));
}

namespace {

// One parameter column: its list name and the names of its Insert and Delete buttons.
struct ParameterColumn {
    const char* list;
    const char* insert;
    const char* remove;
};

// Compares by content with strcmp, so any string equal to a column's list name matches, not only
// the constant itself. On no match it reports a failure and gives nullptr.
const ParameterColumn* parameterColumn(const char* list) {
    using Names = ParametersControls;
    // Built once on first call; the returned pointers stay valid for the whole program.
    static const ParameterColumn columns[] = {
        {Names::horizontalConductivity, Names::insertHorizontalConductivity,
         Names::deleteHorizontalConductivity},
        {Names::verticalConductivity, Names::insertVerticalConductivity,
         Names::deleteVerticalConductivity},
        {Names::specificStorage, Names::insertSpecificStorage, Names::deleteSpecificStorage},
        {Names::specificYield, Names::insertSpecificYield, Names::deleteSpecificYield},
    };
    for (const ParameterColumn& column : columns) {
        if (std::strcmp(column.list, list) == 0) {
            return &column;
        }
    }
    ADD_FAILURE() << "no parameter column \"" << list << "\"";
    return nullptr;
}

} // namespace

// Gives "" for an unknown column, after parameterColumn has reported the failure.
const char* ParametersPage::insertButtonOf(const char* column) {
    const ParameterColumn* found = parameterColumn(column);
    return found != nullptr ? found->insert : "";
}

const char* ParametersPage::deleteButtonOf(const char* column) {
    const ParameterColumn* found = parameterColumn(column);
    return found != nullptr ? found->remove : "";
}

void ParametersPage::insert(const char* column, const ParameterAnswer& answer) const {
    wxTEST_DIALOG(press(insertButtonOf(column)), answerParameter(answer));
}

// Expects exactly one message box instead of the parameter dialog, and returns its text.
wxString ParametersPage::refusedInsert(const char* column) const {
    wxString message;
    wxTEST_DIALOG(press(insertButtonOf(column)), ExpectMessageBox(&message));
    return message;
}

void BoundaryConditionsPage::insertBoundaryGrid(const std::string& path) const {
    wxTEST_DIALOG(press(Names::insertBoundaryGrid), ExpectFileChosen(path));
}

void BoundaryConditionsPage::insertInitialHeads(const std::string& path) const {
    wxTEST_DIALOG(press(Names::insertInitialHeads), ExpectFileChosen(path));
}

void RechargeWellsPage::insertRecharge(const ParameterAnswer& answer) const {
    wxTEST_DIALOG(press(Names::insertRecharge), answerParameter(answer));
}

void RechargeWellsPage::insertWellList(const std::string& path) const {
    wxTEST_DIALOG(press(Names::insertWellList), ExpectFileChosen(path));
}

namespace {

// Turns the user's 1-based numbers into the dialog's 0-based positions; for example, {1, 3} gives
// 0 and 2.
wxArrayInt positionsOf(std::initializer_list<int> numbers) {
    wxArrayInt positions;
    for (const int number : numbers) {
        positions.Add(number - 1);
    }
    return positions;
}

} // namespace

void OutputControlPage::addSavedPeriods(std::initializer_list<int> numbers) const {
    wxTEST_DIALOG(press(Names::addSavedPeriods), ExpectMultiChoice(positionsOf(numbers)));
}

void OutputControlPage::addSavedLayers(std::initializer_list<int> numbers) const {
    wxTEST_DIALOG(press(Names::addSavedLayers), ExpectMultiChoice(positionsOf(numbers)));
}

// Fills the four fields through type() in order, each failing separately if its field is missing.
void ProofExportPage::typeSolverSettings(const SolverSettings& settings) const {
    type(Names::outerIterations, settings.outerIterations);
    type(Names::innerIterations, settings.innerIterations);
    type(Names::headChange, settings.headChange);
    type(Names::residual, settings.residual);
}

// The lambda captures `text` by reference, copies the report text, and closes the dialog with
// wxID_OK.
wxString ProofExportPage::saveAndRun() const {
    wxString text;
    wxTEST_DIALOG(press(Names::saveAndRun),
                  ExpectDialog<RunReportDialog>([&text](RunReportDialog* report) {
                      text = report->reportText();
                      return wxID_OK;
                  }));
    return text;
}

// Reads the headline of the one summary dialog, then closes it with wxID_OK.
wxString ProofExportPage::transferToGis() const {
    wxString headline;
    wxTEST_DIALOG(press(Names::transferToGis),
                  ExpectDialog<TransferSummaryDialog>([&headline](TransferSummaryDialog* summary) {
                      headline = summary->headline();
                      return wxID_OK;
                  }));
    return headline;
}

} // namespace veldra::test
