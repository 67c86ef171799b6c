#pragma once

#include <wx/frame.h>

#include <string>
#include <vector>

// The map views opened from the model's entries: a grid or well list entry as a map, the
// structure of the layer surfaces as a cross-section, the transferred heads as head maps. Each
// returns the window it opened, or nullptr after telling the user why there is nothing to show.

// What the entries of a page list are, which decides how they are shown and which boundary grid
// greys their inactive cells.
enum class MapSource { Surface, LayerGrid, BoundaryGrid, Recharge, Wells };

// One page list as the map views read it: what its entries are, the name a map gives their
// values ("horizontal conductivity") and its entries (paths or "CONSTANT <value>").
struct MapEntryList {
    MapSource kind = MapSource::LayerGrid;
    std::string name;
    std::vector<std::string> entries;
};

// The entries a map needs besides the one it shows: the layer surfaces (model top first), the
// boundary grid of each layer and the well list of each period.
struct MapContext {
    std::vector<std::string> surfaces;
    std::vector<std::string> boundaryGrids;
    std::vector<std::string> wellLists;
};

// The map of entry `index` of `list`.
wxFrame* showEntryMap(wxWindow* parent, const MapEntryList& list, int index,
                      const MapContext& context);
// The structure of the surfaces of `context` as a cross-section, with the wells of every period.
wxFrame* showStructureSection(wxWindow* parent, const MapContext& context);
// The head grids in `exchangeDirectory`, for the periods and layers the OC file saved.
wxFrame* showHeadMaps(wxWindow* parent, const std::string& exchangeDirectory,
                      const std::vector<int>& savedPeriods, const std::vector<int>& savedLayers);
