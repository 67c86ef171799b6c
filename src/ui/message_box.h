#pragma once

#include <wx/filedlg.h>
#include <wx/string.h>

#include <optional>
#include <string>

// The one message box of the program: modal, caption "Message", a single OK button, centred,
// no parent window. Every message to the user goes through it.
void showMessage(const wxString& text);

// Shows `chooser` modally and gives the chosen path as UTF-8, or nothing when the user
// cancelled: a cancelled chooser changes nothing.
std::optional<std::string> chooseFile(wxFileDialog& chooser);
