/*
 * Sets and changes the mapping between pixels and map units; each method ends by recomputing left,
 * top or the scale.
 */
#include "maps/view_transform.h"

#include <algorithm>

namespace veldra {

ViewTransform ViewTransform::fit(double xMin, double yMin, double xMax, double yMax, int width,
                                 int height, int margin) {
    const double usableWidth = std::max(1, width - 2 * margin);
    const double usableHeight = std::max(1, height - 2 * margin);
    // The tighter axis decides: 0..100 by 0..50 in 120x60 pixels with margin 10 gives max(1.0,
    // 1.25) = 1.25; the negated test also catches a zero-size rectangle and NaN.
    double unitsPerPixel = std::max((xMax - xMin) / usableWidth, (yMax - yMin) / usableHeight);
    if (!(unitsPerPixel > 0.0)) {
        unitsPerPixel = 1.0;
    }
    const double centreX = (xMin + xMax) / 2;
    const double centreY = (yMin + yMax) / 2;
    return ViewTransform(centreX - unitsPerPixel * width / 2.0,
                         centreY + unitsPerPixel * height / 2.0, unitsPerPixel);
}

void ViewTransform::zoomAbout(double pixelX, double pixelY, double factor) {
    const double x = toMapX(pixelX);
    const double y = toMapY(pixelY);
    unitsPerPixel_ /= factor;
    // Left and top are solved anew so toMapX(pixelX) and toMapY(pixelY) still give x and y.
    left_ = x - pixelX * unitsPerPixel_;
    top_ = y + pixelY * unitsPerPixel_;
}

void ViewTransform::panByPixels(double dx, double dy) {
    left_ -= dx * unitsPerPixel_;
    top_ += dy * unitsPerPixel_;
}

} // namespace veldra
