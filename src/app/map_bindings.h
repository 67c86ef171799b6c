#pragma once

#include <wx/frame.h>
#include <wx/listbox.h>

class gui2Frm;

// The main window's ways into the map views: a double-click on an entry of a page's grid or
// well list opens it as a map, View > Head maps opens the transferred heads, and "Show
// structure" opens the cross-section. Each returns the window it opened, or nullptr after
// telling the user why there is nothing to show.

// Binds the double-clicks of the page lists and the head-map menu item; called once by the
// main window's constructor.
void bindMapViews(gui2Frm& frame);

// The map of entry `index` of the page list `list`.
wxFrame* openListEntryView(gui2Frm& frame, wxListBox* list, int index);
// The structure of the surfaces of the Discretization page as a cross-section.
wxFrame* openStructureSection(gui2Frm& frame);
// The head grids in the project's exchange directory.
wxFrame* openHeadMaps(gui2Frm& frame);
