/*
 * Draws a MapGrid as an RGB image through a pyramid of colour-index levels. The constructor turns
 * every cell into a ColourScale table index once. level builds coarser levels on demand by
 * averaging 2 by 2 blocks, and levelFor picks the level that matches the zoom. render then looks
 * up each pixel's colour in table_. Only level 0 is built in the constructor, and every level
 * built is kept in levels_ for later renders.
 */
#include "maps/raster_image.h"

#include <algorithm>
#include <cmath>

namespace veldra {

RasterImage::RasterImage(const MapGrid& grid, const ColourScale& scale)
    : ncols_(grid.ncols), nrows_(grid.nrows), xllcorner_(grid.xllcorner), yMax_(grid.yMax()),
      cellsize_(grid.cellsize), topLevel_(0), table_(scale.table()) {
    Level base;
    base.columns = grid.ncols;
    base.rows = grid.nrows;
    base.indices.resize(grid.cellCount());
    // The colour index of every cell in one tight pass (what ColourScale::indexOf computes).
    const double min = scale.min();
    const double stepsPerUnit =
        scale.constant() ? 0.0 : ColourScale::kRampSteps / (scale.max() - min);
    const std::uint8_t constantIndex = ColourScale::kRampSteps / 2;
    const bool hasNoData = grid.nodata.has_value();
    const double noData = grid.nodata.value_or(0.0);
    const double* values = grid.values.data();
    for (std::size_t i = 0; i < grid.cellCount(); ++i) {
        const double value = values[i];
        std::uint8_t index = ColourScale::kNoDataIndex;
        // Non-finite values, the NODATA value and inactive cells all map to kNoDataIndex.
        if (std::isfinite(value) && !(hasNoData && value == noData) && !grid.isInactive(i)) {
            const double step = std::floor((value - min) * stepsPerUnit);
            index = scale.constant() ? constantIndex
                                     : static_cast<std::uint8_t>(std::clamp(
                                           step, 0.0, double(ColourScale::kRampSteps - 1)));
        }
        base.indices[i] = index;
    }
    levels_.push_back(std::move(base));
    // topLevel_ counts halvings until the larger side is one cell. Example: 1000 columns go 500,
    // 250, 125, 63, 32, 16, 8, 4, 2, 1, so topLevel_ is 10.
    for (int extent = std::max(ncols_, nrows_); extent > 1; extent = (extent + 1) / 2) {
        ++topLevel_;
    }
}

RasterImage::Level RasterImage::reduced(const Level& finer) {
    Level coarse;
    // Odd sizes round up, so the last coarse row or column averages a single finer row or column.
    coarse.columns = (finer.columns + 1) / 2;
    coarse.rows = (finer.rows + 1) / 2;
    coarse.factor = finer.factor * 2;
    coarse.indices.resize(static_cast<std::size_t>(coarse.columns) * coarse.rows);
    for (int row = 0; row < coarse.rows; ++row) {
        for (int column = 0; column < coarse.columns; ++column) {
            int sum = 0;
            int count = 0;
            for (int r = 2 * row; r < std::min(2 * row + 2, finer.rows); ++r) {
                for (int c = 2 * column; c < std::min(2 * column + 2, finer.columns); ++c) {
                    const std::uint8_t index =
                        finer.indices[static_cast<std::size_t>(r) * finer.columns + c];
                    // No-data cells are left out of the average, so a block is no-data only when
                    // all its cells are.
                    if (index != ColourScale::kNoDataIndex) {
                        sum += index;
                        ++count;
                    }
                }
            }
            coarse.indices[static_cast<std::size_t>(row) * coarse.columns + column] =
                count == 0 ? ColourScale::kNoDataIndex
                           : static_cast<std::uint8_t>((sum + count / 2) / count);
        }
    }
    return coarse;
}

// Each level is built from the one before, so asking for level k builds every missing level below
// it. Appending can move the stored levels, so a reference returned earlier must not be kept
// across a later call.
const RasterImage::Level& RasterImage::level(int k) {
    while (static_cast<int>(levels_.size()) <= k) {
        levels_.push_back(reduced(levels_.back()));
    }
    return levels_[static_cast<std::size_t>(k)];
}

int RasterImage::levelFor(double cellsPerPixel) const {
    // Below two cells per pixel the full grid is used, and NaN also lands here. Example: 5 cells
    // per pixel gives floor(log2 5) = 2, a level whose cells are four grid cells wide, capped at
    // topLevel_.
    if (!(cellsPerPixel >= 2.0)) {
        return 0;
    }
    return std::min(topLevel_, static_cast<int>(std::floor(std::log2(cellsPerPixel))));
}

void RasterImage::render(const ViewTransform& view, int width, int height, std::uint8_t* rgb,
                         Rgb background) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // The ratio is how many grid cells one pixel spans.
    const Level& source = level(levelFor(view.unitsPerPixel() / cellsize_));
    const double levelCell = cellsize_ * source.factor;

    // The level column under the centre of each pixel column, or -1 outside the grid.
    std::vector<int> columnOf(static_cast<std::size_t>(width));
    // Column lookups are computed once per pixel column and reused for every row.
    for (int px = 0; px < width; ++px) {
        const double column = std::floor((view.toMapX(px + 0.5) - xllcorner_) / levelCell);
        columnOf[px] = column >= 0 && column < source.columns ? static_cast<int>(column) : -1;
    }
    for (int py = 0; py < height; ++py) {
        std::uint8_t* out = rgb + static_cast<std::size_t>(py) * width * 3;
        // Rows count down from the top edge yMax_, matching the row order of indices with row 0 at
        // the top.
        const double row = std::floor((yMax_ - view.toMapY(py + 0.5)) / levelCell);
        const bool rowInside = row >= 0 && row < source.rows;
        const std::uint8_t* indices =
            rowInside ? source.indices.data() + static_cast<std::size_t>(row) * source.columns
                      : nullptr;
        for (int px = 0; px < width; ++px, out += 3) {
            const int column = columnOf[px];
            const Rgb colour =
                indices != nullptr && column >= 0 ? table_[indices[column]] : background;
            out[0] = colour.r;
            out[1] = colour.g;
            out[2] = colour.b;
        }
    }
}

std::vector<std::uint8_t> RasterImage::render(const ViewTransform& view, int width, int height,
                                              Rgb background) {
    // Negative sizes give an empty buffer, which the pointer overload returns from without
    // writing.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(std::max(width, 0)) *
                                  std::max(height, 0) * 3);
    render(view, width, height, rgb.data(), background);
    return rgb;
}

} // namespace veldra
