#pragma once

#include <wx/listbox.h>
#include <wx/stattext.h>

// The unit in which the values of a page list are taken, shown as a short caption under the
// list: what the writers convert (elevations and heads from the chosen length unit, period
// lengths, recharge and well rates from their chosen units) and what they write as typed
// (conductivities in m/s, specific storage in 1/m).
enum class ListValues {
    Surfaces,
    StressPeriods,
    HydraulicConductivity,
    SpecificStorage,
    SpecificYield,
    InitialHeads,
    Recharge,
    WellRates,
};

// The caption text (UTF-8).
const char* unitCaptionText(ListValues values);

// Puts the caption of `values` under `list`: right after the list in the list's sizer (call it
// once the page has its sizer), or, for a list placed by hand, in the list's own bottom rows.
wxStaticText* addUnitCaption(wxListBox* list, ListValues values);
