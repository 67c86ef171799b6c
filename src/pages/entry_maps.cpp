/*
 * Connects page lists to map views: a double-click opens an entry's map, and a call opens the
 * structure cross-section. Both read the current project through the host into a MapContext and
 * give the new frame the list's or page's top-level window as its parent.
 */
#include "pages/entry_maps.h"

#include "model/project_file.h"
#include "pages/list_entries.h"

#include <string>

namespace {

// What a map needs besides the entry it shows, as the pages hold it now.
MapContext mapContext(const PageHost& host) {
    // A fresh copy on every call, so a map reflects the pages' entries when it opens, not when the
    // handler was bound.
    const veldra::ProjectData project = host.projectData();
    return {project.surfaces, project.boundaryGrids, project.wellLists};
}

} // namespace

wxFrame* showEntryMap(PageHost& host, wxListBox* list, MapSource kind, const char* name,
                      int index) {
    // The list's entries are read when the map opens, so they include any inserted since the
    // binding.
    return showEntryMap(wxGetTopLevelParent(list), {kind, name, entriesOf(list)}, index,
                        mapContext(host));
}

void showEntryMaps(PageHost& host, wxListBox* list, MapSource kind, const char* name) {
    // Bound on the list's parent by the list's id; the captured host reference must stay valid as
    // long as the parent exists.
    list->GetParent()->Bind(
        wxEVT_LISTBOX_DCLICK,
        [&host, list, kind, name](wxCommandEvent& event) {
            // The event's selection is the index of the entry that was double-clicked.
            showEntryMap(host, list, kind, name, event.GetSelection());
        },
        list->GetId());
}

wxFrame* showStructureSection(PageHost& host, wxWindow* page) {
    return showStructureSection(wxGetTopLevelParent(page), mapContext(host));
}
