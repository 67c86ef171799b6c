#include "pages/unit_captions.h"

#include <wx/font.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// Captions of narrow lists still get a readable line width.
constexpr int kNarrowestCaption = 140;

} // namespace

const char* unitCaptionText(ListValues values) {
    switch (values) {
    case ListValues::Surfaces:
        return "Elevations in the length unit below";
    case ListValues::StressPeriods:
        return "Lengths in the time unit below";
    case ListValues::HydraulicConductivity:
        return "Values in m/s";
    case ListValues::SpecificStorage:
        return "Values in 1/m";
    case ListValues::SpecificYield:
        return "Values without unit";
    case ListValues::InitialHeads:
        return "Heads in the length unit of Discretization";
    case ListValues::Recharge:
        return "Rates in the recharge unit below";
    case ListValues::WellRates:
        return "Rates in the discharge unit below";
    }
    return "";
}

wxStaticText* addUnitCaption(wxListBox* list, ListValues values) {
    wxWindow* page = list->GetParent();
    auto* caption =
        new wxStaticText(page, wxID_ANY, wxString::FromUTF8(unitCaptionText(values)),
                         wxDefaultPosition, wxDefaultSize, 0, list->GetName() + wxT("UnitCaption"));
    wxFont font = caption->GetFont();
    font.SetStyle(wxFONTSTYLE_ITALIC);
    caption->SetFont(font);
    // As wide as the list at most: a longer text takes a second line.
    caption->Wrap(std::max(list->GetSize().x, kNarrowestCaption));
    wxSizer* sizer = list->GetContainingSizer();
    if (sizer == nullptr) {
        const wxRect area = list->GetRect();
        const wxSize size = caption->GetBestSize();
        list->SetSize(area.width, area.height - size.y - 2);
        caption->SetSize(area.x, area.GetBottom() + 1 - size.y, size.x, size.y);
        return caption;
    }
    // Right under the list: the list and its caption take the list's place in its sizer, as
    // one column, so the caption moves and grows with the list.
    const wxSizerItemList& items = sizer->GetChildren();
    std::size_t index = 0;
    while (index < items.size() && items[index]->GetWindow() != list) {
        ++index;
    }
    const wxSizerItem* item = items[index];
    const int proportion = item->GetProportion();
    const int flag = item->GetFlag();
    const int border = item->GetBorder();
    sizer->Detach(list);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list, 1, wxEXPAND);
    column->Add(caption, 0, wxTOP, 2);
    sizer->Insert(index, column, proportion, flag, border);
    page->Layout();
    return caption;
}
