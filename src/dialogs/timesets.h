#pragma once

#include <wx/wx.h>

// Asks for one stress period: its length, the length of its time steps (as typed, in the time
// unit the Discretization page applies later) and whether it is steady state or transient.
// The two state boxes exclude each other and "Ok" needs one of them and two lengths that are
// numbers greater than zero; a refused length is explained under its field. The dialog ends with
// EndModal(wxID_OK) after "Ok" and EndModal(wxID_CANCEL) when closed; the caller reads the
// answers and disposes of it.
class TimePeriodSettings : public wxDialog {
public:
    TimePeriodSettings(wxWindow* parent, wxWindowID id = 1,
                       const wxString& title = wxT("Stress period settings"),
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX |
                                    wxDIALOG_NO_PARENT);
    ~TimePeriodSettings() override;

    // The texts of the two length fields as typed, stored by "Ok"; empty otherwise.
    wxString getPeriodLength() const { return periodLength; }
    wxString getTimeStepLength() const { return timeStepLength; }

    // "Ss" or "Tr" for the ticked state box, empty when none is ticked.
    wxString stateWord;

    enum {
        ID_WXSTATICTEXTSTRESSPERIODLENGTH = 1001,
        ID_WXSTATICTEXTTIMESTEPLENGTH = 1002,
        ID_WXEDITLENGTHSTRESSPERIOD = 1003,
        ID_WXEDITTIMESTEPLENGTH = 1004,
        ID_WXBUTTONSETSTRESSPERIOD = 1005,
        ID_WXCHECKBOXSTEADYSTATE = 1006,
        ID_WXCHECKBOXTRANSIENT = 1007,
    };

    wxCheckBox* WxCheckBoxTransient = nullptr;
    wxCheckBox* WxCheckBoxSteadyState = nullptr;
    wxButton* WxButtonSetStressPeriod = nullptr;
    wxTextCtrl* WxEditTimeStepLength = nullptr;
    wxTextCtrl* WxEditLengthStressPeriod = nullptr;
    wxStaticText* WxStaticTextTimeStepLength = nullptr;
    wxStaticText* WxStaticTextStressPeriodLength = nullptr;

    // Why the length above is refused, shown under its field; empty while it is not.
    wxStaticText* periodLengthProblem = nullptr;
    wxStaticText* timeStepLengthProblem = nullptr;

private:
    void CreateGUIControls();
    void OnClose(wxCloseEvent& event);
    void WxCheckBoxTransientClick(wxCommandEvent& event);
    void WxCheckBoxSteadyStateClick(wxCommandEvent& event);
    void WxButtonSetStressPeriodClick(wxCommandEvent& event);

    // Keeps stateChosen and stateWord equal to what the boxes show.
    void updateState();
    // Ends the modal run with `returnCode`; the caller disposes of the dialog.
    void finish(int returnCode);

    wxString periodLength;
    wxString timeStepLength;
    int stateChosen = 0;

    wxDECLARE_EVENT_TABLE();
};
