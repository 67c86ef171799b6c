#include "support/gui/dialog_answers.h"

namespace veldra::test {

namespace {

template <class Control> Control* controlOf(wxWindow* dialog, int id) {
    return dynamic_cast<Control*>(dialog->FindWindow(id));
}

} // namespace

ExpectDialog<TimePeriodSettings>
answerStressPeriod(const wxString& length, const wxString& timeStep, const wxString& state) {
    return ExpectDialog<TimePeriodSettings>([=](TimePeriodSettings* dialog) {
        dialog->WxEditLengthStressPeriod->SetValue(length);
        dialog->WxEditTimeStepLength->SetValue(timeStep);
        toggle(state == "Ss" ? dialog->WxCheckBoxSteadyState : dialog->WxCheckBoxTransient, true);
        click(dialog->WxButtonSetStressPeriod);
        return dialog->GetReturnCode();
    });
}

ExpectDialog<paramSetting> answerParameter(const ParameterAnswer& answer) {
    return ExpectDialog<paramSetting>([answer](paramSetting* dialog) {
        if (!answer.constant.empty()) {
            toggle(controlOf<wxCheckBox>(dialog, paramSetting::ID_WXCHECKBOXPARAMSETCONST), true);
            controlOf<wxTextCtrl>(dialog, paramSetting::ID_WXEDITPARAMSETCONSTVALUE)
                ->ChangeValue(wxString::FromUTF8(answer.constant));
        } else {
            wxTEST_DIALOG(
                click(controlOf<wxButton>(dialog, paramSetting::ID_WXBUTTONPARAMDISTRIFILECHOOSE)),
                ExpectFileChosen(answer.file));
        }
        if (answer.layerType == "0") {
            toggle(controlOf<wxCheckBox>(dialog, paramSetting::ID_WXCHECKBOXLAYERCONFINED), true);
        } else if (answer.layerType == "1") {
            toggle(controlOf<wxCheckBox>(dialog, paramSetting::ID_WXCHECKBOXLAYERCONVERTIBLE),
                   true);
        }
        click(controlOf<wxButton>(dialog, paramSetting::ID_WXBUTTONPARAMSETTING));
        return dialog->GetReturnCode();
    });
}

} // namespace veldra::test
