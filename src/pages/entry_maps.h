#pragma once

#include "pages/page_host.h"
#include "views/map_views.h"

#include <wx/frame.h>
#include <wx/listbox.h>

// The map views the pages open: a double-click on an entry of a grid or well list shows it as
// a map, and "Show structure" shows the surfaces as a cross-section. They read the other pages'
// entries (surfaces, boundary grids, well lists) through the page host.

// Binds the double-click on the entries of `list`, whose entries are of `kind` and whose
// values a map names `name` ("horizontal conductivity"), to their map.
void showEntryMaps(PageHost& host, wxListBox* list, MapSource kind, const char* name);

// The map of entry `index` of `list`; nullptr after telling the user why there is none.
wxFrame* showEntryMap(PageHost& host, wxListBox* list, MapSource kind, const char* name, int index);

// The structure of the surfaces of the Discretization page as a cross-section, with the wells
// of every period; nullptr after telling the user why there is none.
wxFrame* showStructureSection(PageHost& host, wxWindow* page);
