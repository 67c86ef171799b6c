#pragma once

#include "maps/colour_scale.h"
#include "maps/map_grid.h"
#include "maps/view_transform.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace veldra {

// Draws a grid as a colour map into an RGB buffer. The grid is turned once into one colour-
// table index per cell; zoomed out, the view draws from a copy reduced by a power of two
// (each pixel of level k averages 2^k x 2^k cells), built on first use and kept. Every draw
// therefore costs one table look-up per pixel, whatever the size of the grid.
class RasterImage {
public:
    RasterImage(const MapGrid& grid, const ColourScale& scale);

    // Fills `rgb` (width x height x 3 bytes, rows from the top) with what `view` shows;
    // pixels outside the grid get `background`.
    void render(const ViewTransform& view, int width, int height, std::uint8_t* rgb,
                Rgb background);
    std::vector<std::uint8_t> render(const ViewTransform& view, int width, int height,
                                     Rgb background);

    // The reduction level drawn when one pixel covers `cellsPerPixel` cells.
    int levelFor(double cellsPerPixel) const;
    std::size_t builtLevels() const { return levels_.size(); }

private:
    struct Level {
        int columns = 0;
        int rows = 0;
        int factor = 1; // cells per level pixel along each axis
        std::vector<std::uint8_t> indices;
    };
    const Level& level(int k);
    static Level reduced(const Level& finer);

    int ncols_;
    int nrows_;
    double xllcorner_;
    double yMax_;
    double cellsize_;
    int topLevel_;
    std::array<Rgb, 256> table_;
    std::vector<Level> levels_;
};

} // namespace veldra
