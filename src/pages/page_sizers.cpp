/*
 * Helpers that each build a new box sizer from the given windows or sizers, spaced by kGap and
 * kPageBorder; ownership passes to the sizer or page the result is added to.
 */
#include "pages/page_sizers.h"

wxSizer* endLabels(wxWindow* first, wxWindow* last) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(first, 0, wxTOP, 4);
    // The stretch spacer pushes the last label to the bottom, so both labels stay level with the
    // list's ends as it grows.
    sizer->AddStretchSpacer();
    sizer->Add(last, 0, wxBOTTOM, 4);
    return sizer;
}

wxSizer* buttonColumn(std::initializer_list<wxWindow*> buttons) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    for (wxWindow* button : buttons) {
        sizer->Add(button, 0, wxEXPAND | wxBOTTOM, kGap);
    }
    return sizer;
}

wxSizer* row(std::initializer_list<wxWindow*> windows) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    bool first = true;
    for (wxWindow* window : windows) {
        // Only windows after the first get a left gap, so the row starts flush with its container.
        sizer->Add(window, 0, wxALIGN_CENTER_VERTICAL | (first ? 0 : wxLEFT), kGap);
        first = false;
    }
    return sizer;
}

wxSizer* spreadRow(wxWindow* left, wxWindow* right) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    if (left != nullptr) {
        sizer->Add(left, 0, wxALIGN_CENTER_VERTICAL);
    }
    sizer->AddStretchSpacer();
    sizer->Add(right, 0, wxALIGN_CENTER_VERTICAL);
    return sizer;
}

wxSizer* spreadGroupRow(wxSizer* left, wxWindow* right) {
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(left, 0, wxALIGN_CENTER_VERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(right, 0, wxALIGN_CENTER_VERTICAL);
    return sizer;
}

void setPageSections(wxWindow* page, std::initializer_list<wxSizer*> sections) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    bool first = true;
    for (wxSizer* section : sections) {
        // The first section gets proportion 1 and a border on every side; later ones keep their
        // height and have no top border, so sections are one border apart, not two.
        sizer->Add(section, first ? 1 : 0, wxEXPAND | (first ? wxALL : wxLEFT | wxRIGHT | wxBOTTOM),
                   kPageBorder);
        first = false;
    }
    setPageSizer(page, sizer);
}

void setPageSizer(wxWindow* page, wxSizer* sizer) {
    page->SetSizer(sizer);
    page->Layout();
}
