/*
 * Builds ExpectDialog answers for the stress period and parameter dialogs. Each lambda captures
 * its arguments by value because wxTEST_DIALOG calls it later, while the dialog exists. The lambda
 * fills the controls through a WindowDriver, presses OK and returns whatever code the dialog holds
 * afterwards.
 */
#include "support/gui/dialog_answers.h"

#include "support/gui/page_driver.h"

namespace veldra::test {

ExpectDialog<TimePeriodSettings>
answerStressPeriod(const wxString& length, const wxString& timeStep, const wxString& state) {
    return ExpectDialog<TimePeriodSettings>([=](TimePeriodSettings* dialog) {
        using Names = StressPeriodDialogControls;
        const WindowDriver answer(dialog, wxT("the stress period dialog"));
        answer.type(Names::periodLength, length);
        answer.type(Names::timeStep, timeStep);
        // Any state other than "Ss" ticks Transient.
        answer.tick(state == "Ss" ? Names::steadyState : Names::transient);
        answer.press(Names::ok);
        return dialog->GetReturnCode();
    });
}

ExpectDialog<paramSetting> answerParameter(const ParameterAnswer& answer) {
    return ExpectDialog<paramSetting>([answer](paramSetting* dialog) {
        using Names = ParameterDialogControls;
        const WindowDriver parameter(dialog, wxT("the parameter dialog"));
        if (!answer.constant.empty()) {
            parameter.tick(Names::constantBox);
            // ChangeValue sets the text without sending a text-changed event.
            parameter.control<wxTextCtrl>(Names::constant)
                ->ChangeValue(wxString::FromUTF8(answer.constant));
        } else {
            // A nested expectation answers the file chooser that this press opens.
            wxTEST_DIALOG(parameter.press(Names::chooseFile), ExpectFileChosen(answer.file));
        }
        // Any other layer type, such as "", leaves both boxes untouched.
        if (answer.layerType == "0") {
            parameter.tick(Names::confined);
        } else if (answer.layerType == "1") {
            parameter.tick(Names::convertible);
        }
        parameter.press(Names::ok);
        return dialog->GetReturnCode();
    });
}

} // namespace veldra::test
