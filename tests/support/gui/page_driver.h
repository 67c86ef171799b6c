#pragma once

// Drives a page of the main window as its user does: the page is found by its tab label, a
// control by its window name within the page (support/gui/page_controls.h holds the names).
// Dialogs are driven alike, by the window names of their controls.
// A test reads as the user's steps and does not depend on how the window keeps its controls:
//
//     DiscretizationPage page(frame.get());
//     page.insertSurface(topPath);
//     page.chooseLengthUnit("meters");
//     EXPECT_EQ(page.saveToModflow(), messages({"Modflow file exported"}));
//
// Steps that open a dialog the driver does not answer itself go through press() inside
// wxTEST_DIALOG, with the expectations of gui_test_support.h.

#include "support/gui/gui_test_support.h"
#include "support/gui/page_controls.h"

#include <gtest/gtest.h>

#include <wx/notebook.h>

#include <string>
#include <vector>

namespace veldra::test {

// The main window's notebook.
wxNotebook* notebookOf(wxWindow* frame);

// The page whose tab reads `tab`; nullptr (and a test failure) when there is none.
wxWindow* pageWithTab(wxWindow* frame, const wxString& tab);

// Texts of message boxes, in the order they were shown.
using Messages = std::vector<wxString>;
Messages messages(std::initializer_list<const char*> texts);

// The one message of `shown`; a test failure when there was not exactly one.
wxString onlyMessage(const Messages& shown);

// The controls of one window (a page, a dialog), found by their window names among the
// window's children.
class WindowDriver {
public:
    // `what` names the window in failure messages.
    WindowDriver(wxWindow* window, const wxString& what);

    wxWindow* root() const { return root_; }

    // The control named `name`; nullptr (and a test failure) when the window has none of that
    // name and type.
    wxWindow* window(const char* name) const;
    template <class Control> Control* control(const char* name) const {
        wxWindow* found = window(name);
        auto* typed = dynamic_cast<Control*>(found);
        if (found != nullptr && typed == nullptr) {
            ADD_FAILURE() << "\"" << name << "\" in " << what_.utf8_string() << " is a "
                          << found->GetClassInfo()->GetClassName();
        }
        return typed;
    }

    // Presses the button `name`.
    void press(const char* name) const;
    // Presses the button `name` and answers the message boxes it shows, one or more, with OK.
    Messages pressForMessages(const char* name) const;

    // The entries a list holds (the paths and values the files are written from), and the
    // texts it shows for them.
    std::vector<std::string> entries(const char* list) const;
    std::vector<wxString> shownEntries(const char* list) const;
    // Puts `entry` at the end of a list as an insert does, without asking for it: for tests
    // whose subject is what a page does with its entries.
    void appendEntry(const char* list, const std::string& entry) const;
    // Selects the entry at `position`, or double-clicks it, as the user does.
    void selectEntry(const char* list, int position) const;
    void doubleClickEntry(const char* list, int position) const;

    // The text of a label, or of the label of any other control.
    wxString label(const char* name) const;

    void tick(const char* box, bool ticked = true) const;
    bool ticked(const char* box) const;

    // Selects the radio button `name`.
    void chooseOption(const char* name) const;
    bool optionChosen(const char* name) const;

    // Chooses `item` of a choice control by its text, as the user does (the control sends its
    // event); "" when nothing is chosen.
    void choose(const char* choice, const wxString& item) const;
    wxString chosen(const char* choice) const;
    std::vector<wxString> items(const char* choice) const;

    // Types `text` into a field, and reads it.
    void type(const char* field, const wxString& text) const;
    wxString text(const char* field) const;

private:
    wxWindow* root_;
    wxString what_;
};

// One page of the main window, found by its tab label.
class PageDriver : public WindowDriver {
public:
    PageDriver(gui2Frm* frame, const wxString& tab);

    gui2Frm* frame() const { return frame_; }
    wxWindow* page() const { return root(); }
    // Brings the page to the front, as clicking its tab does.
    void show() const;

private:
    gui2Frm* frame_;
};

class DiscretizationPage : public PageDriver {
public:
    using Names = DiscretizationControls;
    explicit DiscretizationPage(gui2Frm* frame) : PageDriver(frame, Names::tab) {}

    void insertSurface(const std::string& path) const;
    void insertPeriod(const wxString& length, const wxString& timeStep,
                      const wxString& state) const;
    void deleteSurfaces() const { press(Names::deleteSurfaces); }
    void deletePeriods() const { press(Names::deletePeriods); }
    void chooseLengthUnit(const wxString& unit) const { choose(Names::lengthUnit, unit); }
    void chooseTimeUnit(const wxString& unit) const { choose(Names::timeUnit, unit); }
    std::vector<std::string> surfaces() const { return entries(Names::layerSurfaces); }
    std::vector<std::string> periods() const { return entries(Names::stressPeriods); }
    Messages saveToModflow() const { return pressForMessages(Names::saveToModflow); }
};

// One answer of the parameter dialog; see dialog_answers.h.
struct ParameterAnswer;

class ParametersPage : public PageDriver {
public:
    using Names = ParametersControls;
    explicit ParametersPage(gui2Frm* frame) : PageDriver(frame, Names::tab) {}

    // The column of the list `column` (for instance Names::specificYield): its Insert and
    // Delete buttons.
    static const char* insertButtonOf(const char* column);
    static const char* deleteButtonOf(const char* column);

    // Inserts the next layer's entry of `column`, answering the parameter dialog.
    void insert(const char* column, const ParameterAnswer& answer) const;
    // Presses Insert of `column` when it refuses, and gives its message.
    wxString refusedInsert(const char* column) const;
    void deleteEntries(const char* column) const { press(deleteButtonOf(column)); }
    Messages saveToModflow() const { return pressForMessages(Names::saveToModflow); }
};

class BoundaryConditionsPage : public PageDriver {
public:
    using Names = BoundaryConditionsControls;
    explicit BoundaryConditionsPage(gui2Frm* frame) : PageDriver(frame, Names::tab) {}

    void insertBoundaryGrid(const std::string& path) const;
    void insertInitialHeads(const std::string& path) const;
    void deleteBoundaryGrids() const { press(Names::deleteBoundaryGrids); }
    void deleteInitialHeads() const { press(Names::deleteInitialHeads); }
    Messages saveToModflow() const { return pressForMessages(Names::saveToModflow); }
};

class RechargeWellsPage : public PageDriver {
public:
    using Names = RechargeWellsControls;
    explicit RechargeWellsPage(gui2Frm* frame) : PageDriver(frame, Names::tab) {}

    // Inserts the next stress period's recharge, answering the parameter dialog.
    void insertRecharge(const ParameterAnswer& answer) const;
    void insertWellList(const std::string& path) const;
    void deleteRecharge() const { press(Names::deleteRecharge); }
    void deleteWellLists() const { press(Names::deleteWellLists); }
    void chooseRechargeUnit(const wxString& unit) const { choose(Names::rechargeUnit, unit); }
    void chooseDischargeUnit(const wxString& unit) const { choose(Names::dischargeUnit, unit); }
    Messages saveToModflow() const { return pressForMessages(Names::saveToModflow); }
};

class OutputControlPage : public PageDriver {
public:
    using Names = OutputControlControls;
    explicit OutputControlPage(gui2Frm* frame) : PageDriver(frame, Names::tab) {}

    // Adds the periods or layers with these numbers (from 1), answering the choice dialog.
    void addSavedPeriods(std::initializer_list<int> numbers) const;
    void addSavedLayers(std::initializer_list<int> numbers) const;
    void saveAllPeriods(bool ticked = true) const { tick(Names::saveAllPeriods, ticked); }
    void saveAllLayers(bool ticked = true) const { tick(Names::saveAllLayers, ticked); }
    Messages saveToModflow() const { return pressForMessages(Names::saveToModflow); }
};

// The four solver settings of the Proof+Export page, as typed.
struct SolverSettings {
    wxString outerIterations;
    wxString innerIterations;
    wxString headChange;
    wxString residual;
};

class ProofExportPage : public PageDriver {
public:
    using Names = ProofExportControls;
    explicit ProofExportPage(gui2Frm* frame) : PageDriver(frame, Names::tab) {}

    void typeSolverSettings(const SolverSettings& settings) const;
    // Presses "Save + Run MODFLOW", expects the run report and nothing else, closes it and
    // returns its text.
    wxString saveAndRun() const;
    // Presses "Transfer results to GIS", expects its one summary and nothing else, closes it
    // and returns its headline.
    wxString transferToGis() const;
};

} // namespace veldra::test
