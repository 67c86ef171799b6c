#include "pages/page_fonts.h"

#include <algorithm>

wxFont boldPageFont(int points) {
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
}

namespace {

// GTK still reports the default font's best size right after a font change: the sizers must
// not make the label smaller than its bold text.
void fitBoldText(wxStaticText* text, wxSize atLeast) {
    const wxSize needed = text->GetTextExtent(text->GetLabel());
    const wxSize size(std::max(atLeast.x, needed.x), std::max(atLeast.y, needed.y));
    text->SetSize(size);
    text->SetMinSize(size);
}

} // namespace

void setBoldLabelFont(wxStaticText* text, int points) {
    text->SetFont(boldPageFont(points));
    fitBoldText(text, text->GetSize());
}

void setBoldLabelText(wxStaticText* text, const wxString& label) {
    text->SetLabel(label);
    fitBoldText(text, wxSize(0, 0));
    text->GetParent()->Layout();
}
