#include "app/gui2App.h"

#include "app/gui2Frm.h"

#include <wx/uilocale.h>

wxIMPLEMENT_APP(gui2FrmApp);

bool gui2FrmApp::OnInit() {
    // Without it GTK stays in the C locale and non-ASCII labels ("m³/d") come out empty.
    wxUILocale::UseDefault();
    auto* frame = new gui2Frm(nullptr, 1, wxT("gui2"), wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX);
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int gui2FrmApp::OnExit() {
    return 0;
}
