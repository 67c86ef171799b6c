#pragma once

#include <wx/app.h>

// Starts the GUI: creates the main window and shows it.
class gui2FrmApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;
};
