/*
 * Shows the HTML manual in a frame of its own, which is found again by name so that repeated
 * requests reuse one window. findManual tries three places in turn, and showAt loads the first one
 * that exists, adding the anchor as a fragment. When none exists, showAt lists every place it
 * tried. Links starting with http or https go to the default browser; every other link is followed
 * inside the window.
 */
#include "app/manual_window.h"

#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <vector>

// The same name is given to the frame in the constructor and searched for in showManual.
const char* const kManualWindowName = "veldraManual";

namespace {

// Opens links that leave the manual in the user's browser.
class ManualHtml : public wxHtmlWindow {
public:
    explicit ManualHtml(wxWindow* parent) : wxHtmlWindow(parent, wxID_ANY) {}

    void OnLinkClicked(const wxHtmlLinkInfo& link) override {
        const wxString target = link.GetHref();
        if (target.StartsWith(wxT("http://")) || target.StartsWith(wxT("https://"))) {
            wxLaunchDefaultBrowser(target);
            return;
        }
        // Anything else, such as anchors within the manual, is followed by wxHtmlWindow itself.
        wxHtmlWindow::OnLinkClicked(link);
    }
};

std::vector<std::filesystem::path> manualCandidates() {
    std::vector<std::filesystem::path> candidates;
    const std::filesystem::path program(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    const std::filesystem::path directory = program.parent_path();
    // These are tried in this order: beside the program, the installed ../share/veldra/docs, then
    // the build-time VELDRA_MANUAL_DIR.
    candidates.push_back(directory / "docs" / "manual.html");
    candidates.push_back(directory.parent_path() / "share" / "veldra" / "docs" / "manual.html");
    candidates.push_back(std::filesystem::path(VELDRA_MANUAL_DIR) / "manual.html");
    return candidates;
}

} // namespace

std::optional<std::filesystem::path> findManual() {
    for (const std::filesystem::path& candidate : manualCandidates()) {
        // With the error_code overload, a path that cannot be checked counts as absent instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

ManualWindow::ManualWindow(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxT("VELDRA Manual"), wxDefaultPosition, wxSize(820, 680),
              wxDEFAULT_FRAME_STYLE, kManualWindowName) {
    html_ = new ManualHtml(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(html_, 1, wxEXPAND);
    SetSizer(sizer);
}

bool ManualWindow::showAt(const wxString& anchor) {
    const std::optional<std::filesystem::path> manual = findManual();
    if (!manual) {
        wxString places;
        for (const std::filesystem::path& candidate : manualCandidates()) {
            places += wxT("<li>") + wxString::FromUTF8(candidate.string()) + wxT("</li>");
        }
        html_->SetPage(wxT("<html><body><h2>The manual was not found</h2><p>VELDRA looked "
                           "for manual.html in:</p><ul>") +
                       places + wxT("</ul></body></html>"));
        return false;
    }
    wxString location = wxString::FromUTF8(manual->string());
    // Example: anchor "contents" loads ".../manual.html#contents".
    if (!anchor.empty()) {
        location += wxT("#") + anchor;
    }
    return html_->LoadPage(location);
}

ManualWindow* showManual(wxWindow* parent, const wxString& anchor) {
    // A window found under that name but of another type yields nullptr here, so a new manual
    // window is made.
    auto* window =
        dynamic_cast<ManualWindow*>(wxWindow::FindWindowByName(kManualWindowName, parent));
    if (window == nullptr) {
        window = new ManualWindow(parent);
    }
    // The result of showAt is not checked: the window is shown either way, with either the manual
    // or the list of places tried.
    window->showAt(anchor);
    window->Show();
    window->Raise();
    return window;
}
