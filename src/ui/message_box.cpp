/*
 * Wraps wxWidgets dialogs: one fixed message box, and a modal file chooser that returns a UTF-8
 * path.
 */
#include "ui/message_box.h"

#include <wx/msgdlg.h>

void showMessage(const wxString& text) {
    wxMessageBox(text, wxT("Message"), wxOK | wxCENTRE, nullptr);
}

std::optional<std::string> chooseFile(wxFileDialog& chooser) {
    if (chooser.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return chooser.GetPath().utf8_string();
}
