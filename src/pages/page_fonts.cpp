#include "pages/page_fonts.h"

#include <algorithm>

wxFont boldPageFont(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

void setBoldLabelFont(wxStaticText* text, int points) {
    text->SetFont(boldPageFont(points));
    const wxSize needed = text->GetTextExtent(text->GetLabel());
    text->SetSize(std::max(text->GetSize().x, needed.x), std::max(text->GetSize().y, needed.y));
}
