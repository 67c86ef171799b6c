#include "app/gui2App.h"

#include "app/gui2Frm.h"

#include <wx/uilocale.h>

wxIMPLEMENT_APP(gui2FrmApp);

bool gui2FrmApp::OnInit() {
    // Without it GTK stays in the C locale and non-ASCII labels ("m³/d") come out empty.
    wxUILocale::UseDefault();
    // The window's size and position are kept in the user's settings under this name.
    SetAppName(wxT("veldra"));
    auto* frame = new gui2Frm(nullptr, 1, wxT("gui2"), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_FRAME_STYLE);
    frame->rememberGeometry();
    SetTopWindow(frame);
    frame->Show();
    return true;
}

int gui2FrmApp::OnExit() {
    return 0;
}
