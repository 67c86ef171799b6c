/*
 * Saves rendered map pictures as PNG files. savePngFile encodes an image into memory and hands the
 * bytes to veldra::writeTextFile, returning either its message or one of its own.
 * askAndSavePicture asks for a width and derives the height from the view's proportions. It then
 * asks for a file name, calls the caller's render function at that size and saves the result.
 */
#include "views/png_export.h"

#include "model/file_output.h"
#include "ui/message_box.h"

#include <wx/filedlg.h>
#include <wx/mstream.h>
#include <wx/numdlg.h>

#include <cmath>
#include <filesystem>

namespace {

constexpr long kLargestWidth = 12000;

void ensurePngHandler() {
    // wxImage can encode PNG only once a handler is registered, so one is added on first use.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
}

} // namespace

std::optional<std::string> savePngFile(const wxImage& image, const std::string& path) {
    ensurePngHandler();
    wxMemoryOutputStream stream;
    if (!image.IsOk() || !image.SaveFile(stream, wxBITMAP_TYPE_PNG)) {
        return "\"" + path + "\": the picture could not be encoded as PNG.";
    }
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return veldra::writeTextFile(path, bytes);
}

void askAndSavePicture(wxWindow* parent, const wxSize& viewSize,
                       const std::function<wxImage(const wxSize&)>& render) {
    const long width = wxGetNumberFromUser(
        wxString::Format(wxT("The view is %d x %d pixels. Width of the picture in pixels\n"
                             "(the height follows the view's proportions):"),
                         viewSize.x, viewSize.y),
        wxT("Width:"), wxT("Save picture"), viewSize.x, viewSize.x, kLargestWidth, parent);
    // wxGetNumberFromUser gives -1 when the user cancels, so nothing is saved.
    if (width <= 0) {
        return;
    }
    // For an 800 x 600 view and width 1600 the height is 1600 * 600 / 800 = 1200; max(1, ...)
    // avoids dividing by zero for an empty view.
    const int height =
        static_cast<int>(std::lround(double(width) * viewSize.y / std::max(1, viewSize.x)));
    wxFileDialog chooser(parent, wxT("Save picture"), wxEmptyString, wxT("map.png"),
                         wxT("PNG pictures (*.png)|*.png"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chooser.ShowModal() != wxID_OK) {
        return;
    }
    std::filesystem::path path(chooser.GetPath().utf8_string());
    if (path.extension() != ".png" && path.extension() != ".PNG") {
        path += ".png";
    }
    if (const auto error = savePngFile(render(wxSize(int(width), height)), path.string())) {
        showMessage(wxString::FromUTF8(*error));
    }
}
