#pragma once

#include <wx/listbox.h>

#include <string>
#include <vector>

// A page list holds the model's entries (file paths, "CONSTANT <value>", stress periods, saved
// positions). Every page adds and reads entries through these functions only, so what a list
// shows may differ from the entry that the writers and the project file read.

// The entries of a page list, in order, as UTF-8: what the writers read.
std::vector<std::string> entriesOf(const wxListBox* list);

// Appends one entry (UTF-8) to a page list.
void appendEntry(wxListBox* list, const std::string& entry);
