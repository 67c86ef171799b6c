/*
 * Collects one parameter entry: either a typed constant or a file picked through the dialog's own
 * chooser, plus a Confined or Convertible layer type unless setLayerType has turned that question
 * off. The controls are placed at fixed pixel positions when the dialog is built. The caller may
 * then adjust them with setLayerType and setTextValue before showing it. Pressing OK runs two
 * checks in turn: the constant's number form, explained under its field, and then completeness,
 * shown in a message box. Only after both pass does it store the answers and end the dialog;
 * closing clears them, so the getters read as cancelled.
 */
#include "dialogs/parameters.h"

#include "dialogs/field_problem.h"
#include "ui/message_box.h"

#include <wx/filedlg.h>

namespace {

wxFont boldFont(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(paramSetting, wxDialog)
    EVT_CLOSE(paramSetting::OnClose)
    EVT_CHECKBOX(ID_WXCHECKBOXLAYERCONVERTIBLE, paramSetting::WxCheckBoxLayerConvertibleClick)
    EVT_CHECKBOX(ID_WXCHECKBOXLAYERCONFINED, paramSetting::WxCheckBoxLayerConfinedClick)
    EVT_BUTTON(ID_WXBUTTONPARAMSETTING, paramSetting::WxButtonParamSettingClick)
    EVT_BUTTON(ID_WXBUTTONPARAMDISTRIFILECHOOSE, paramSetting::WxButtonParamDistriFileChooseClick)
wxEND_EVENT_TABLE()
    // clang-format on

    paramSetting::paramSetting(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, "dialog") {
    // The controls must exist before the caller calls setLayerType or setTextValue, since both use
    // them directly.
    CreateGUIControls();
}

paramSetting::~paramSetting() {
    // The chooser is a top-level window of its own; release it with the dialog.
    delete WxOpenFileDialogParamDistriFile;
}

// Every control has a fixed position and size and there is no sizer, so the final SetSize of 321
// by 276 must leave room for the lowest control, the OK button, which ends at y 228.
void paramSetting::CreateGUIControls() {
    WxCheckBoxParamSetConst = new wxCheckBox(
        this, ID_WXCHECKBOXPARAMSETCONST, "Setting parameter constant", wxPoint(12, 10),
        wxSize(290, 22), 0, wxDefaultValidator, "WxCheckBoxParamSetConst");

    WxStaticTextParamConstValue =
        new wxStaticText(this, ID_WXSTATICTEXTPARAMCONSTVALUE, "Value for layer:", wxPoint(12, 42),
                         wxDefaultSize, 0, "WxStaticTextParamConstValue");
    WxStaticTextParamConstValue->SetFont(boldFont(8));

    WxEditParamSetConstValue =
        new wxTextCtrl(this, ID_WXEDITPARAMSETCONSTVALUE, "", wxPoint(168, 38), wxSize(130, 24), 0,
                       wxDefaultValidator, "WxEditParamSetConstValue");

    // The refusal line sits at y 68, between the value field, which ends at y 62, and the
    // distribution caption at y 98.
    constantValueProblem = createFieldProblem(this, wxPoint(12, 68), 290);

    WxStaticTextParamDistriFile =
        new wxStaticText(this, ID_WXSTATICTEXTPARAMDISTRIFILE,
                         "Choose parameter distribution file (per layer):", wxPoint(12, 98),
                         wxDefaultSize, 0, "WxStaticTextParamDistriFile");
    WxStaticTextParamDistriFile->SetFont(boldFont(8));

    WxButtonParamDistriFileChoose =
        new wxButton(this, ID_WXBUTTONPARAMDISTRIFILECHOOSE, "File...", wxPoint(12, 120),
                     wxSize(75, 28), 0, wxDefaultValidator, "WxButtonParamDistriFileChoose");

    WxListBoxParamDistriFile =
        new wxListBox(this, ID_WXLISTBOXPARAMDISTRIFILE, wxPoint(96, 120), wxSize(202, 28), 0,
                      nullptr, wxLB_SINGLE, wxDefaultValidator, "listBox");

    WxCheckBoxLayerConfined =
        new wxCheckBox(this, ID_WXCHECKBOXLAYERCONFINED, "Confined", wxPoint(12, 162),
                       wxSize(130, 22), 0, wxDefaultValidator, "WxCheckBoxLayerConfined");
    WxCheckBoxLayerConvertible =
        new wxCheckBox(this, ID_WXCHECKBOXLAYERCONVERTIBLE, "Convertible", wxPoint(150, 162),
                       wxSize(130, 22), 0, wxDefaultValidator, "WxCheckBoxLayerConvertible");

    WxButtonParamSetting =
        new wxButton(this, ID_WXBUTTONPARAMSETTING, "OK", wxPoint(123, 200), wxSize(75, 28), 0,
                     wxDefaultValidator, "WxButtonParamSetting");

    // One chooser is built here and reused by every File... click; this dialog owns it and deletes
    // it in the destructor.
    WxOpenFileDialogParamDistriFile =
        new wxFileDialog(this, "Choose a file", "", "", "*.*", wxFD_OPEN, wxDefaultPosition,
                         wxDefaultSize, "filedlg");

    SetTitle("Parameter setting");
    SetIcon(wxNullIcon);
    SetSize(321, 276);
    Center();

    // Starting at 0 makes getConstantValueChecked read as cancelled until OK stores 1 or -1.
    constantValueChecked = 0;
}

void paramSetting::setLayerType(int mode) {
    // Only a positive mode changes anything; with mode 0 or below the boxes stay visible and
    // incompleteAnswer still requires a layer type.
    if (mode > 0) {
        WxCheckBoxLayerConfined->Hide();
        WxCheckBoxLayerConvertible->Hide();
        layerTypeAsked = false;
    }
}

void paramSetting::setTextValue(int mode) {
    WxStaticTextParamConstValue->SetLabel(mode > 0 ? "Value for Layer:"
                                                   : "Value for Stress Period:");
}

void paramSetting::OnClose(wxCloseEvent& /*event*/) {
    // Closing without "OK" answers nothing.
    constantValueChecked = 0;
    constantValue.clear();
    paramFilePath.clear();
    // The close event is not skipped, so the dialog is only ended here and not destroyed.
    finish(wxID_CANCEL);
}

// The two layer types exclude each other: ticking one unticks the other.
void paramSetting::WxCheckBoxLayerConvertibleClick(wxCommandEvent& /*event*/) {
    // Only ticking clears the other box; unticking leaves both clear, and the layer type code then
    // becomes empty.
    if (WxCheckBoxLayerConvertible->IsChecked()) {
        WxCheckBoxLayerConfined->SetValue(false);
    }
    updateLayerTypeCode();
}

void paramSetting::WxCheckBoxLayerConfinedClick(wxCommandEvent& /*event*/) {
    if (WxCheckBoxLayerConfined->IsChecked()) {
        WxCheckBoxLayerConvertible->SetValue(false);
    }
    updateLayerTypeCode();
}

void paramSetting::updateLayerTypeCode() {
    if (WxCheckBoxLayerConfined->IsChecked()) {
        layerTypeCode = "0";
    } else if (WxCheckBoxLayerConvertible->IsChecked()) {
        layerTypeCode = "1";
    } else {
        layerTypeCode.clear();
    }
}

wxString paramSetting::incompleteAnswer() const {
    // With the constant box ticked, only nonblank text is needed and the file list is ignored;
    // with it unticked, at least one chosen file is needed. For example, no tick and an empty list
    // gives the second message before the layer type is checked.
    if (WxCheckBoxParamSetConst->IsChecked()) {
        if (WxEditParamSetConstValue->GetValue().Strip(wxString::both).empty()) {
            return "Please type the constant value";
        }
    } else if (WxListBoxParamDistriFile->IsEmpty()) {
        return "Please set a constant value or choose a parameter distribution file";
    }
    if (layerTypeAsked && layerTypeCode.empty()) {
        return "Please set Confined or Convertible";
    }
    return {};
}

// Why the typed constant cannot be used; empty when it can (or no constant is asked for).
wxString paramSetting::constantProblem() const {
    const wxString typed = WxEditParamSetConstValue->GetValue().Strip(wxString::both);
    // A blank field raises no problem here because incompleteAnswer reports it; only nonblank text
    // that typedNumber rejects, such as abc, yields a refusal.
    if (!WxCheckBoxParamSetConst->IsChecked() || typed.empty() || typedNumber(typed)) {
        return {};
    }
    return "\"" + typed + "\" is not a number.";
}

void paramSetting::WxButtonParamSettingClick(wxCommandEvent& /*event*/) {
    // The number check comes first and puts focus on the field; passing an empty problem also
    // clears a refusal left from an earlier click.
    if (!showFieldProblem(constantValueProblem, constantProblem())) {
        WxEditParamSetConstValue->SetFocus();
        return;
    }
    const wxString problem = incompleteAnswer();
    if (!problem.empty()) {
        showMessage(problem);
        return;
    }
    // The path is taken from the list's first entry whether or not the constant was chosen, and is
    // empty when nothing was picked.
    paramFilePath =
        WxListBoxParamDistriFile->IsEmpty() ? wxString() : WxListBoxParamDistriFile->GetString(0);
    if (WxCheckBoxParamSetConst->IsChecked()) {
        constantValueChecked = 1;
        constantValue = WxEditParamSetConstValue->GetValue().Strip(wxString::both);
    } else {
        constantValueChecked = -1;
        constantValue.clear();
    }
    finish(wxID_OK);
}

void paramSetting::finish(int returnCode) {
    if (IsModal()) {
        EndModal(returnCode);
    } else {
        // Answered without a modal run (a test hook stood in for it): just keep the outcome.
        SetReturnCode(returnCode);
    }
}

void paramSetting::WxButtonParamDistriFileChooseClick(wxCommandEvent& /*event*/) {
    // When chooseFile yields no path the list stays unchanged; each chosen path is appended as a
    // new row.
    if (const auto path = chooseFile(*WxOpenFileDialogParamDistriFile)) {
        WxListBoxParamDistriFile->Append(wxString::FromUTF8(*path));
    }
}
