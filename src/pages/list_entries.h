#pragma once

#include <wx/listbox.h>

#include <string>
#include <vector>

// The entries of a page list, in order, as UTF-8: what the writers read.
std::vector<std::string> entriesOf(const wxListBox* list);
