#pragma once

namespace veldra {

// Where a map view looks: the map point at the top-left corner of pixel (0, 0) and the map
// length one pixel covers. Pixel y grows downwards, map y upwards.
class ViewTransform {
public:
    ViewTransform() = default;
    ViewTransform(double left, double top, double unitsPerPixel)
        : left_(left), top_(top), unitsPerPixel_(unitsPerPixel) {}

    // The view that shows the rectangle [xMin, xMax] x [yMin, yMax] whole and centred in
    // width x height pixels, `margin` pixels kept free on every side.
    static ViewTransform fit(double xMin, double yMin, double xMax, double yMax, int width,
                             int height, int margin);

    double left() const { return left_; }
    double top() const { return top_; }
    double unitsPerPixel() const { return unitsPerPixel_; }

    double toPixelX(double x) const { return (x - left_) / unitsPerPixel_; }
    double toPixelY(double y) const { return (top_ - y) / unitsPerPixel_; }
    double toMapX(double pixelX) const { return left_ + pixelX * unitsPerPixel_; }
    double toMapY(double pixelY) const { return top_ - pixelY * unitsPerPixel_; }

    // Magnifies by `factor` (above 1 zooms in), keeping the map point under the pixel in place.
    void zoomAbout(double pixelX, double pixelY, double factor);
    // Moves the map with the pointer: a drag of (dx, dy) pixels.
    void panByPixels(double dx, double dy);

private:
    double left_ = 0.0;
    double top_ = 0.0;
    double unitsPerPixel_ = 1.0;
};

} // namespace veldra
