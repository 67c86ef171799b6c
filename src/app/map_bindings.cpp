/*
 * Connects the page lists and the head-map menu item to the map views. listRoles pairs each of the
 * nine page lists with the kind of map its entries make and the name the map gives their values. A
 * double-click looks up its list in that table and opens the clicked entry. Every map also
 * receives the surface, boundary and well entries as context, read afresh from the lists each
 * time.
 */
#include "app/map_bindings.h"

#include "app/gui2Frm.h"
#include "pages/list_entries.h"
#include "views/map_views.h"

#include <algorithm>
#include <vector>

namespace {

// A page list, what its entries are and the name a map gives their values.
struct ListRole {
    wxListBox* list;
    MapSource kind;
    const char* name;
};

// The table is rebuilt on each call from the frame's current list pointers.
std::vector<ListRole> listRoles(gui2Frm& frame) {
    return {
        {frame.WxListBoxLayerBottoms, MapSource::Surface, "surface"},
        {frame.WxListBoxHorConduct, MapSource::LayerGrid, "horizontal conductivity"},
        {frame.WxListBoxVertConduct, MapSource::LayerGrid, "vertical conductivity"},
        {frame.WxListBoxSpecStorage, MapSource::LayerGrid, "specific storage"},
        {frame.WxListBoxSpecYield, MapSource::LayerGrid, "specific yield"},
        {frame.WxListBoxBoundaryCond, MapSource::BoundaryGrid, "boundary code"},
        {frame.WxListBoxInitialHeads, MapSource::LayerGrid, "initial head"},
        {frame.WxListBoxRecharge, MapSource::Recharge, "recharge"},
        {frame.WxListBoxWells, MapSource::Wells, "wells"},
    };
}

MapContext mapContext(gui2Frm& frame) {
    return {entriesOf(frame.WxListBoxLayerBottoms), entriesOf(frame.WxListBoxBoundaryCond),
            entriesOf(frame.WxListBoxWells)};
}

} // namespace

wxFrame* openListEntryView(gui2Frm& frame, wxListBox* list, int index) {
    const auto roles = listRoles(frame);
    // Lists are matched by pointer. A list that is not in the table opens nothing and yields
    // nullptr.
    const auto role =
        std::find_if(roles.begin(), roles.end(), [&](const ListRole& r) { return r.list == list; });
    if (role == roles.end()) {
        return nullptr;
    }
    return showEntryMap(&frame, {role->kind, role->name, entriesOf(list)}, index,
                        mapContext(frame));
}

wxFrame* openStructureSection(gui2Frm& frame) {
    return showStructureSection(&frame, mapContext(frame));
}

wxFrame* openHeadMaps(gui2Frm& frame) {
    return showHeadMaps(&frame, frame.model.exchangeDirectory, frame.model.savedPeriods,
                        frame.model.savedLayers);
}

void bindMapViews(gui2Frm& frame) {
    for (const ListRole& role : listRoles(frame)) {
        wxListBox* list = role.list;
        // The lambda keeps the list pointer by value and the frame by reference. GetSelection is
        // the index of the entry that was double-clicked.
        list->Bind(wxEVT_LISTBOX_DCLICK, [&frame, list](wxCommandEvent& event) {
            openListEntryView(frame, list, event.GetSelection());
        });
    }
    frame.Bind(
        wxEVT_MENU, [&frame](wxCommandEvent&) { openHeadMaps(frame); }, gui2Frm::ID_MNU_HEADMAPS);
}
