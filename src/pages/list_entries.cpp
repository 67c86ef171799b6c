#include "pages/list_entries.h"

std::vector<std::string> entriesOf(const wxListBox* list) {
    std::vector<std::string> entries;
    entries.reserve(list->GetCount());
    for (unsigned int i = 0; i < list->GetCount(); ++i) {
        entries.push_back(list->GetString(i).utf8_string());
    }
    return entries;
}

void appendEntry(wxListBox* list, const std::string& entry) {
    list->Append(wxString::FromUTF8(entry));
}
