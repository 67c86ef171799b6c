#pragma once

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include <initializer_list>

// Small pieces the pages build their sizers from, so that every page grows with the window.

constexpr int kPageBorder = 10;
constexpr int kGap = 6;

// A label beside the first row of a list and one beside its last row: "Top" ... "Bottom".
wxSizer* endLabels(wxWindow* first, wxWindow* last);

// Buttons one above the other, from the top.
wxSizer* buttonColumn(std::initializer_list<wxWindow*> buttons);

// Windows side by side, centred vertically, with a gap between them.
wxSizer* row(std::initializer_list<wxWindow*> windows);

// A window at the left and one at the right of a row: "Show structure" ... "Save to MODFLOW".
wxSizer* spreadRow(wxWindow* left, wxWindow* right);
// The same with a group at the left: "2 Layers" ... "Save to MODFLOW".
wxSizer* spreadGroupRow(wxSizer* left, wxWindow* right);

// Gives `page` its sizer and lays it out for the page's current size.
void setPageSizer(wxWindow* page, wxSizer* sizer);

// Stacks `sections` on `page` inside the page border: the first fills what the others leave,
// the others (option frames, the row with the save button) keep their height.
void setPageSections(wxWindow* page, std::initializer_list<wxSizer*> sections);
