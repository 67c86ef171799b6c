/*
 * Builds a CrossSection by sampling equally shaped surfaces along one grid row or column and
 * placing the wells that stand in it, and answers per-layer questions about the result.
 * buildCrossSection checks the surface count, the geometries and the index in that order before
 * sampling, so a failure returns only a message. Layer k reads surfaces k - 1 and k, so layers are
 * numbered from 1.
 */
#include "maps/cross_section.h"

#include <algorithm>
#include <cmath>

namespace veldra {

bool CrossSection::hasValues(int layer, std::size_t cell) const {
    // NaN marks NODATA here because buildCrossSection stores it for cells without a value.
    return !std::isnan(top(layer, cell)) && !std::isnan(bottom(layer, cell));
}

bool CrossSection::inverted(int layer, std::size_t cell) const {
    // Equal top and bottom also count, as a layer of zero thickness.
    return hasValues(layer, cell) && bottom(layer, cell) >= top(layer, cell);
}

std::optional<std::pair<double, double>> CrossSection::elevationRange() const {
    std::optional<std::pair<double, double>> range;
    // Scans every surface and every cell, so the range spans the whole section and not one layer.
    for (const auto& surface : elevations) {
        for (const double z : surface) {
            if (std::isnan(z)) {
                continue;
            }
            if (!range) {
                range = std::pair{z, z};
            } else {
                range->first = std::min(range->first, z);
                range->second = std::max(range->second, z);
            }
        }
    }
    return range;
}

CrossSectionResult buildCrossSection(const std::vector<MapGrid>& surfaces,
                                     const std::vector<std::string>& surfaceNames, SectionAxis axis,
                                     int index, const std::vector<WellPoint>& wells) {
    CrossSectionResult result;
    if (surfaces.size() < 2) {
        result.error = "A section needs the model top and at least one layer bottom.";
        return result;
    }
    const MapGrid& first = surfaces.front();
    // surfaceNames is indexed alongside surfaces, so it needs an entry for every surface this
    // check can reach.
    for (std::size_t k = 1; k < surfaces.size(); ++k) {
        if (!surfaces[k].sameGeometry(first)) {
            result.error = "\"" + surfaceNames[k] + "\" does not have the rows, columns, corner " +
                           "and cell size of \"" + surfaceNames.front() + "\".";
            return result;
        }
    }
    const int extent = axis == SectionAxis::Row ? first.nrows : first.ncols;
    if (index < 0 || index >= extent) {
        result.error = std::string(axis == SectionAxis::Row ? "Row " : "Column ") +
                       std::to_string(index + 1) + " lies outside the grid.";
        return result;
    }

    CrossSection section;
    section.axis = axis;
    section.index = index;
    section.cellsize = first.cellsize;
    const int length = axis == SectionAxis::Row ? first.ncols : first.nrows;
    for (int k = 0; k < length; ++k) {
        section.cells.push_back(axis == SectionAxis::Row ? GridCell{index, k} : GridCell{k, index});
    }
    for (const MapGrid& surface : surfaces) {
        std::vector<double> line;
        line.reserve(section.cells.size());
        for (const GridCell& cell : section.cells) {
            const std::size_t i = surface.indexOf(cell.row, cell.column);
            // NODATA becomes NaN so that hasValues and elevationRange can skip it with isnan.
            line.push_back(surface.isNoData(i) ? std::nan("") : surface.values[i]);
        }
        section.elevations.push_back(std::move(line));
    }
    for (const WellPoint& well : wells) {
        const auto cell = first.cellAt(well.x, well.y);
        // Wells outside the grid, or in another row or column, are left out.
        if (!cell || (axis == SectionAxis::Row ? cell->row : cell->column) != index) {
            continue;
        }
        // Measured from the grid's west edge along a row and from its north edge along a column,
        // like cellStart, so wells line up with cells. Example: with cellsize 10, a well 25 east
        // of xllcorner lies in cell 2, drawn from 20 to 30.
        const double distance =
            axis == SectionAxis::Row ? well.x - first.xllcorner : first.yMax() - well.y;
        section.wells.push_back(SectionWell{distance, well});
    }
    result.section = std::move(section);
    return result;
}

} // namespace veldra
