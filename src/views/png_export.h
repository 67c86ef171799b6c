#pragma once

#include <wx/image.h>
#include <wx/window.h>

#include <functional>
#include <optional>
#include <string>

// Writes `image` as a PNG file at `path` through the temporary-file-and-rename helper, so a
// failure leaves an earlier file untouched. Returns a message naming the path on failure.
std::optional<std::string> savePngFile(const wxImage& image, const std::string& path);

// Asks for the width of the picture (the view's width or larger; the height follows the
// view's proportions) and for a PNG file, then renders the picture at that size and saves it.
// Reports a failure in a message box; does nothing when the user cancels.
void askAndSavePicture(wxWindow* parent, const wxSize& viewSize,
                       const std::function<wxImage(const wxSize&)>& render);
