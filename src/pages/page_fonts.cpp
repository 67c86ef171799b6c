#include "pages/page_fonts.h"

#include <algorithm>

wxFont boldPageFont(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

void setBoldLabelFont(wxStaticText* text, int points) {
    text->SetFont(boldPageFont(points));
    const wxSize needed = text->GetTextExtent(text->GetLabel());
    const wxSize size(std::max(text->GetSize().x, needed.x), std::max(text->GetSize().y, needed.y));
    text->SetSize(size);
    // GTK still reports the default font's best size right after the change: the sizers must
    // not make the label smaller than its bold text.
    text->SetMinSize(size);
}
