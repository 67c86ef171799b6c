/*
 * Collects one stress period: two lengths as typed, and a choice of steady state or transient. The
 * controls sit at fixed positions, each length field has a red refusal line under it, and the tab
 * order is set to run top to bottom. The handlers keep the two state boxes exclusive and keep
 * stateWord and stateChosen in step with them. Ok checks both lengths first, then the state, and
 * only then stores the trimmed lengths and ends the dialog; closing clears the stored lengths.
 */
#include "dialogs/timesets.h"

#include "dialogs/field_problem.h"
#include "ui/message_box.h"

namespace {

wxFont labelFont() {
    return wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

// Why `text` cannot be a period or time-step length; empty when it can.
wxString lengthProblem(const wxString& text) {
    // The checks run in order: blank, not a number, not positive. Two blanks give Type a length.,
    // abc gives the not-a-number text, 0 or -2 give the greater-than-zero text, and 10 passes.
    const wxString typed = text.Strip(wxString::both);
    if (typed.empty()) {
        return wxT("Type a length.");
    }
    const auto value = typedNumber(typed);
    if (!value) {
        return wxT("\"") + typed + wxT("\" is not a number.");
    }
    if (*value <= 0.0) {
        return wxT("The length must be greater than zero.");
    }
    return {};
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TimePeriodSettings, wxDialog)
    EVT_CLOSE(TimePeriodSettings::OnClose)
    EVT_CHECKBOX(ID_WXCHECKBOXTRANSIENT, TimePeriodSettings::WxCheckBoxTransientClick)
    EVT_CHECKBOX(ID_WXCHECKBOXSTEADYSTATE, TimePeriodSettings::WxCheckBoxSteadyStateClick)
    EVT_BUTTON(ID_WXBUTTONSETSTRESSPERIOD, TimePeriodSettings::WxButtonSetStressPeriodClick)
wxEND_EVENT_TABLE()
    // clang-format on

    TimePeriodSettings::TimePeriodSettings(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, wxT("dialog")) {
    CreateGUIControls();
}

TimePeriodSettings::~TimePeriodSettings() = default;

void TimePeriodSettings::CreateGUIControls() {
    WxCheckBoxTransient =
        new wxCheckBox(this, ID_WXCHECKBOXTRANSIENT, wxT("Transient"), wxPoint(170, 118),
                       wxSize(120, 22), 0, wxDefaultValidator, wxT("WxCheckBoxTransient"));
    WxCheckBoxSteadyState =
        new wxCheckBox(this, ID_WXCHECKBOXSTEADYSTATE, wxT("Steady State"), wxPoint(30, 118),
                       wxSize(130, 22), 0, wxDefaultValidator, wxT("WxCheckBoxSteadyState"));
    WxButtonSetStressPeriod =
        new wxButton(this, ID_WXBUTTONSETSTRESSPERIOD, wxT("Ok"), wxPoint(141, 152), wxSize(75, 28),
                     0, wxDefaultValidator, wxT("WxButtonSetStressPeriod"));
    // Both length fields start at 0, which lengthProblem refuses, so Ok needs both to be typed
    // over.
    WxEditTimeStepLength =
        new wxTextCtrl(this, ID_WXEDITTIMESTEPLENGTH, wxT("0"), wxPoint(190, 62), wxSize(105, 26),
                       0, wxDefaultValidator, wxT("WxEditTimeStepLength"));
    WxEditLengthStressPeriod =
        new wxTextCtrl(this, ID_WXEDITLENGTHSTRESSPERIOD, wxT("0"), wxPoint(190, 10),
                       wxSize(105, 26), 0, wxDefaultValidator, wxT("WxEditLengthStressPeriod"));
    WxStaticTextTimeStepLength =
        new wxStaticText(this, ID_WXSTATICTEXTTIMESTEPLENGTH, wxT("Time step length:"),
                         wxPoint(12, 66), wxDefaultSize, 0, wxT("WxStaticTextTimeStepLength"));
    WxStaticTextTimeStepLength->SetFont(labelFont());
    WxStaticTextStressPeriodLength =
        new wxStaticText(this, ID_WXSTATICTEXTSTRESSPERIODLENGTH, wxT("Length of stress period:"),
                         wxPoint(12, 14), wxDefaultSize, 0, wxT("WxStaticTextStressPeriodLength"));
    WxStaticTextStressPeriodLength->SetFont(labelFont());
    // The refusal lines sit at y 38 and y 90, just under the period field, which ends at y 36, and
    // the step field, which ends at y 88.
    periodLengthProblem = createFieldProblem(this, wxPoint(12, 38), 330);
    timeStepLengthProblem = createFieldProblem(this, wxPoint(12, 90), 330);

    // Tab through the fields top to bottom, whatever order the controls were created in.
    WxEditTimeStepLength->MoveAfterInTabOrder(WxEditLengthStressPeriod);
    WxCheckBoxSteadyState->MoveAfterInTabOrder(WxEditTimeStepLength);
    WxCheckBoxTransient->MoveAfterInTabOrder(WxCheckBoxSteadyState);
    WxButtonSetStressPeriod->MoveAfterInTabOrder(WxCheckBoxTransient);

    SetTitle(wxT("Stress period settings"));
    SetIcon(wxNullIcon);
    SetSize(357, 228);
    Center();
}

void TimePeriodSettings::OnClose(wxCloseEvent& /*event*/) {
    // Closing without "Ok" answers nothing.
    periodLength.clear();
    timeStepLength.clear();
    // The close event is not skipped, so the dialog is only ended here and not destroyed.
    finish(wxID_CANCEL);
}

// The two states exclude each other: ticking one unticks the other.
void TimePeriodSettings::WxCheckBoxTransientClick(wxCommandEvent& /*event*/) {
    // Only ticking clears the other box; unticking leaves both clear, which updateState turns into
    // an empty stateWord.
    if (WxCheckBoxTransient->IsChecked()) {
        WxCheckBoxSteadyState->SetValue(false);
    }
    updateState();
}

void TimePeriodSettings::WxCheckBoxSteadyStateClick(wxCommandEvent& /*event*/) {
    if (WxCheckBoxSteadyState->IsChecked()) {
        WxCheckBoxTransient->SetValue(false);
    }
    updateState();
}

void TimePeriodSettings::updateState() {
    if (WxCheckBoxSteadyState->IsChecked()) {
        stateWord = wxT("Ss");
    } else if (WxCheckBoxTransient->IsChecked()) {
        stateWord = wxT("Tr");
    } else {
        stateWord.clear();
    }
    // stateChosen is 1 exactly when a box is ticked, since stateWord is empty only when neither
    // box is.
    stateChosen = stateWord.empty() ? 0 : 1;
}

void TimePeriodSettings::WxButtonSetStressPeriodClick(wxCommandEvent& /*event*/) {
    // Each length field says what is wrong with it; the dialog stays open until both are
    // usable.
    const bool periodOk =
        showFieldProblem(periodLengthProblem, lengthProblem(WxEditLengthStressPeriod->GetValue()));
    // Both checks run before their results are combined, so both refusal lines update in one click
    // instead of stopping at the first failure.
    const bool stepOk =
        showFieldProblem(timeStepLengthProblem, lengthProblem(WxEditTimeStepLength->GetValue()));
    // Focus goes to the period field, the upper one, whenever it is refused, and to the step field
    // only when the period is fine.
    if (!periodOk || !stepOk) {
        (periodOk ? WxEditTimeStepLength : WxEditLengthStressPeriod)->SetFocus();
        return;
    }
    // The state is checked only after both lengths pass, so a missing state is never reported
    // alongside a length refusal.
    if (stateChosen < 1) {
        showMessage(wxT("Please set Steady State or Transient"));
        return;
    }
    // Blanks around a number would split the stress-period entry: keep the number alone.
    periodLength = WxEditLengthStressPeriod->GetValue().Strip(wxString::both);
    timeStepLength = WxEditTimeStepLength->GetValue().Strip(wxString::both);
    finish(wxID_OK);
}

void TimePeriodSettings::finish(int returnCode) {
    if (IsModal()) {
        EndModal(returnCode);
    } else {
        // Answered without a modal run (a test stood in for it): just keep the outcome.
        SetReturnCode(returnCode);
    }
}
