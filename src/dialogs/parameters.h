#pragma once

#include <wx/wx.h>

class wxFileDialog;

// Asks for one entry of a distributed parameter: a constant typed by the user or the path of
// a distribution grid, and for horizontal conductivity also the layer type. The dialog only
// collects answers; it ends with EndModal(wxID_OK) after a complete answer or
// EndModal(wxID_CANCEL) when closed, and the caller reads the getters and disposes of it.
class paramSetting : public wxDialog {
public:
    paramSetting(wxWindow* parent, wxWindowID id = 1, const wxString& title = "Parameter setting",
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX |
                              wxDIALOG_NO_PARENT);
    ~paramSetting() override;

    // mode > 0 hides the Confined/Convertible boxes (no layer type asked).
    void setLayerType(int mode);
    // mode > 0 captions the value "Value for Layer:", otherwise "Value for Stress Period:".
    void setTextValue(int mode);

    // 1 after OK with a constant, -1 after OK with a distribution file, 0 when cancelled.
    int getConstantValueChecked() const { return constantValueChecked; }
    wxString getConstantValue() const { return constantValue; }
    wxString getParamFilePath() const { return paramFilePath; }
    // "0" confined, "1" convertible; empty when no layer type was asked or none is ticked.
    wxString getLayerType() const { return layerTypeCode; }

    enum {
        ID_WXCHECKBOXPARAMSETCONST = 1001,
        ID_WXEDITPARAMSETCONSTVALUE = 1002,
        ID_WXSTATICTEXTPARAMDISTRIFILE = 1003,
        ID_WXSTATICTEXTPARAMCONSTVALUE = 1004,
        ID_WXBUTTONPARAMDISTRIFILECHOOSE = 1005,
        ID_WXBUTTONPARAMSETTING = 1007,
        ID_WXLISTBOXPARAMDISTRIFILE = 1009,
        ID_WXCHECKBOXLAYERCONFINED = 1010,
        ID_WXCHECKBOXLAYERCONVERTIBLE = 1011,
    };

    // Why the typed constant was refused, shown under its field; empty while it was not.
    wxString constantValueProblemText() const { return constantValueProblem->GetLabel(); }

    // The dialog's own file chooser, exposed so that tests can answer it.
    wxFileDialog* distributionFileChooser() const { return WxOpenFileDialogParamDistriFile; }

private:
    void CreateGUIControls();
    void OnClose(wxCloseEvent& event);
    void WxCheckBoxLayerConvertibleClick(wxCommandEvent& event);
    void WxCheckBoxLayerConfinedClick(wxCommandEvent& event);
    void WxButtonParamSettingClick(wxCommandEvent& event);
    void WxButtonParamDistriFileChooseClick(wxCommandEvent& event);

    // Why the current answers cannot be accepted yet; empty when they can.
    wxString incompleteAnswer() const;
    wxString constantProblem() const;
    void updateLayerTypeCode();
    // Ends the modal run with `returnCode`; the caller disposes of the dialog.
    void finish(int returnCode);

    wxCheckBox* WxCheckBoxParamSetConst = nullptr;
    wxTextCtrl* WxEditParamSetConstValue = nullptr;
    wxStaticText* WxStaticTextParamConstValue = nullptr;
    wxStaticText* WxStaticTextParamDistriFile = nullptr;
    wxButton* WxButtonParamDistriFileChoose = nullptr;
    wxListBox* WxListBoxParamDistriFile = nullptr;
    wxCheckBox* WxCheckBoxLayerConfined = nullptr;
    wxCheckBox* WxCheckBoxLayerConvertible = nullptr;
    wxButton* WxButtonParamSetting = nullptr;
    wxFileDialog* WxOpenFileDialogParamDistriFile = nullptr;
    // Why the typed constant is refused, under its field; empty while it is not.
    wxStaticText* constantValueProblem = nullptr;

    bool layerTypeAsked = true;
    int constantValueChecked = 0;
    wxString constantValue;
    wxString paramFilePath;
    wxString layerTypeCode;

    wxDECLARE_EVENT_TABLE();
};
