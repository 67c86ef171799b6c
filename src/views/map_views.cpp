/*
 * Opens map windows for model entries. showEntryMap checks the index and refuses CONSTANT entries.
 * It hands well lists to openWellView, which draws the wells over a background grid; any other
 * entry is read as a grid, its inactive cells are greyed using the boundary grid of the matching
 * layer, and it is shown in a MapWindow. showStructureSection reads every surface and every
 * period's well list, checks that a trial row-0 section builds, and then opens a
 * CrossSectionWindow. showHeadMaps opens a HeadMapWindow once the directory is set and holds head
 * grids. Every failure shows a message and returns nullptr.
 */
#include "views/map_views.h"

#include "input/esri_grid.h"
#include "input/well_points_read.h"
#include "results/head_grid_files.h"
#include "ui/message_box.h"
#include "views/cross_section_window.h"
#include "views/head_map_window.h"
#include "views/map_window.h"

#include <algorithm>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

bool isConstant(const std::string& entry) {
    // rfind from position 0 only matches at the start, so this is a prefix test.
    return entry.rfind("CONSTANT", 0) == 0;
}

std::string fileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// The grid at `path`, or nothing after a message naming the file and the problem.
std::optional<veldra::MapGrid> readGridOrTell(const std::string& path) {
    std::string error;
    auto grid = veldra::readEsriGrid(path, error);
    if (!grid) {
        showMessage(wxString::FromUTF8(error));
    }
    return grid;
}

// Greys the cells that the boundary grid of layer `layerIndex` (from 0) marks inactive. A
// missing, constant or unreadable boundary entry, or one of another geometry, greys nothing.
void greyInactiveCells(const MapContext& context, veldra::MapGrid& grid, int layerIndex) {
    const auto& entries = context.boundaryGrids;
    if (layerIndex < 0 || layerIndex >= static_cast<int>(entries.size()) ||
        isConstant(entries[static_cast<std::size_t>(layerIndex)])) {
        return;
    }
    std::string error;
    // A boundary grid that fails to read greys nothing, and its error text is discarded.
    if (const auto boundary =
            veldra::readEsriGrid(entries[static_cast<std::size_t>(layerIndex)], error)) {
        veldra::markInactiveCells(grid, *boundary);
    }
}

// The layer (from 0) whose boundary grid applies to entry `index` of a list of `kind`.
int boundaryLayerOf(MapSource kind, int index) {
    // Surfaces shift by one: index 0, the top, and index 1, the bottom of layer 1, both map to
    // layer 0, and index 2 maps to 1. Recharge and well entries are per period and all use the
    // first layer's boundary.
    switch (kind) {
    case MapSource::Surface:
        return std::max(index - 1, 0); // the top belongs to layer 1, bottom k to layer k
    case MapSource::Recharge:
    case MapSource::Wells:
        return 0;
    default:
        return index;
    }
}

wxString entryTitle(const MapEntryList& list, int index, const std::string& path) {
    wxString position;
    // For example, list "horizontal conductivity" at index 1 gives "horizontal conductivity, layer
    // 2: " followed by the file name; periods are also counted from 1.
    switch (list.kind) {
    case MapSource::Surface:
        position = index == 0 ? wxString(wxT("model top"))
                              : wxString::Format(wxT("bottom of layer %d"), index);
        break;
    case MapSource::Recharge:
    case MapSource::Wells:
        position = wxString::Format(wxT("period %d"), index + 1);
        break;
    default:
        position = wxString::Format(wxT("layer %d"), index + 1);
    }
    return wxString::FromUTF8(list.name) + wxT(", ") + position + wxT(": ") +
           wxString::FromUTF8(fileNameOf(path));
}

// The model top, or failing that the first boundary grid: what the wells are drawn over.
std::optional<veldra::MapGrid> wellBackground(const MapContext& context, wxString& name) {
    for (const auto& [entries, label] : {std::pair{&context.surfaces, wxT("model top")},
                                         std::pair{&context.boundaryGrids, wxT("boundary code")}}) {
        // Only the first entry of each list is tried. If that grid fails to read, the reader's
        // message is shown and nothing is returned, without trying the boundary grids next.
        if (!entries->empty() && !isConstant(entries->front())) {
            name = label;
            return readGridOrTell(entries->front());
        }
    }
    showMessage(wxT("Insert the model top (Discretization) or a boundary grid to see the wells "
                    "over the model."));
    return std::nullopt;
}

wxFrame* openWellView(wxWindow* parent, const MapEntryList& list, int index,
                      const std::string& path, const MapContext& context) {
    std::string error;
    auto wells = veldra::readWellPoints(path, error);
    if (!wells) {
        showMessage(wxString::FromUTF8(error));
        return nullptr;
    }
    wxString backgroundName;
    auto background = wellBackground(context, backgroundName);
    if (!background) {
        return nullptr;
    }
    // Wells are greyed with the first layer's boundary, as boundaryLayerOf does for well lists.
    greyInactiveCells(context, *background, 0);
    auto* window = new MapWindow(parent, entryTitle(list, index, path));
    window->map()->setGrid(std::move(*background), backgroundName);
    window->map()->setWells(std::move(*wells));
    window->Show();
    return window;
}

} // namespace

wxFrame* showEntryMap(wxWindow* parent, const MapEntryList& list, int index,
                      const MapContext& context) {
    const auto& entries = list.entries;
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return nullptr;
    }
    const std::string& entry = entries[static_cast<std::size_t>(index)];
    if (isConstant(entry)) {
        showMessage(wxT("This entry is the constant") +
                    wxString::FromUTF8(entry.substr(std::string("CONSTANT").size())) +
                    wxT("; there is no grid to show."));
        return nullptr;
    }
    if (list.kind == MapSource::Wells) {
        return openWellView(parent, list, index, entry, context);
    }
    auto grid = readGridOrTell(entry);
    if (!grid) {
        return nullptr;
    }
    if (list.kind == MapSource::BoundaryGrid) {
        // The copy gives markInactiveCells a separate boundary to read while it changes the grid,
        // so a boundary grid greys its own inactive cells.
        const veldra::MapGrid boundary = *grid;
        veldra::markInactiveCells(*grid, boundary);
    } else {
        greyInactiveCells(context, *grid, boundaryLayerOf(list.kind, index));
    }
    auto* window = new MapWindow(parent, entryTitle(list, index, entry));
    window->map()->setGrid(std::move(*grid), wxString::FromUTF8(list.name));
    window->Show();
    return window;
}

wxFrame* showStructureSection(wxWindow* parent, const MapContext& context) {
    const auto& paths = context.surfaces;
    std::vector<veldra::MapGrid> surfaces;
    // Any unreadable surface or well list aborts the whole view after its message.
    for (const std::string& path : paths) {
        auto grid = readGridOrTell(path);
        if (!grid) {
            return nullptr;
        }
        surfaces.push_back(std::move(*grid));
    }
    std::vector<veldra::WellPoint> wells;
    for (const std::string& path : context.wellLists) {
        std::string error;
        auto periodWells = veldra::readWellPoints(path, error);
        if (!periodWells) {
            showMessage(wxString::FromUTF8(error));
            return nullptr;
        }
        // The wells of all periods are merged into one list for the section.
        wells.insert(wells.end(), periodWells->begin(), periodWells->end());
    }
    // This trial section on row 0 without wells only reports problems such as mismatched surfaces
    // before a window opens; its result is then discarded.
    const auto check = veldra::buildCrossSection(surfaces, paths, veldra::SectionAxis::Row, 0, {});
    if (!check.section) {
        showMessage(wxString::FromUTF8(check.error));
        return nullptr;
    }
    auto* window = new CrossSectionWindow(parent, std::move(surfaces), paths, std::move(wells));
    window->Show();
    return window;
}

wxFrame* showHeadMaps(wxWindow* parent, const std::string& exchangeDirectory,
                      const std::vector<int>& savedPeriods, const std::vector<int>& savedLayers) {
    const std::string& directory = exchangeDirectory;
    // An empty directory means no project is open.
    if (directory.empty()) {
        showMessage(wxT("Create or open a project first: its head maps are in its exchange "
                        "directory."));
        return nullptr;
    }
    auto grids = veldra::findHeadGrids(directory);
    if (grids.empty()) {
        showMessage(wxT("There are no head grids in \"") + wxString::FromUTF8(directory) +
                    wxT("\" yet: run MODFLOW and transfer the results to GIS first."));
        return nullptr;
    }
    auto* window = new HeadMapWindow(parent, std::move(grids), savedPeriods, savedLayers);
    window->Show();
    return window;
}
