#pragma once

#include "maps/map_grid.h"
#include "model/well_point.h"

#include <optional>
#include <string>
#include <vector>

namespace veldra {

enum class SectionAxis { Row, Column };

// A well standing in the section, at `distance` along it.
struct SectionWell {
    double distance = 0.0;
    WellPoint well;
};

// A vertical section through the layer surfaces along one row (west to east) or one column
// (north to south). Distances are measured along the section from its first cell's outer
// edge; elevations are those of the surfaces, NaN where a surface has no value.
struct CrossSection {
    SectionAxis axis = SectionAxis::Row;
    int index = 0; // the row or column, from 0
    double cellsize = 1.0;
    std::vector<GridCell> cells; // the cells the section crosses, in order
    // [surface][cell]: surface 0 is the model top, surface k the bottom of layer k.
    std::vector<std::vector<double>> elevations;
    std::vector<SectionWell> wells;

    int layerCount() const { return elevations.empty() ? 0 : int(elevations.size()) - 1; }
    double cellStart(std::size_t cell) const { return cell * cellsize; }
    double length() const { return cells.size() * cellsize; }
    double top(int layer, std::size_t cell) const { return elevations[layer - 1][cell]; }
    double bottom(int layer, std::size_t cell) const { return elevations[layer][cell]; }
    // Whether both surfaces of the layer have a value in the cell.
    bool hasValues(int layer, std::size_t cell) const;
    // A cell whose bottom lies at or above its top: MODFLOW cannot use it.
    bool inverted(int layer, std::size_t cell) const;
    // Lowest and highest elevation in the section; nothing when no surface has a value.
    std::optional<std::pair<double, double>> elevationRange() const;
};

// The section along row or column `index` of surfaces that all have the geometry of the first.
// Wells are placed where they stand in the crossed cells. Fails with a message when there are
// fewer than two surfaces, their geometries differ or the index lies outside the grid.
struct CrossSectionResult {
    std::optional<CrossSection> section;
    std::string error;
};
CrossSectionResult buildCrossSection(const std::vector<MapGrid>& surfaces,
                                     const std::vector<std::string>& surfaceNames, SectionAxis axis,
                                     int index, const std::vector<WellPoint>& wells);

} // namespace veldra
