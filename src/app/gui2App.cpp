#include "app/gui2App.h"

#include "app/gui2Frm.h"

#include <wx/stdpaths.h>
#include <wx/uilocale.h>

wxIMPLEMENT_APP(gui2FrmApp);

bool gui2FrmApp::OnInit() {
    // Without it GTK stays in the C locale and non-ASCII labels ("m³/d") come out empty.
    wxUILocale::UseDefault();
    // The recent projects and the window's size and position are kept in ~/.config/veldra.conf.
    SetAppName(wxT("veldra"));
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    auto* frame = new gui2Frm(nullptr, 1, wxT("gui2"), wxDefaultPosition, wxDefaultSize,
                              wxDEFAULT_FRAME_STYLE);
    frame->rememberGeometry();
    SetTopWindow(frame);
    frame->Show();
    // "veldra PROJECT.veldra" opens that project.
    if (argc > 1) {
        frame->openProjectFile(argv[1].utf8_string());
    }
    return true;
}

int gui2FrmApp::OnExit() {
    return 0;
}
