/*
 * Base of every notebook page: the constructor creates the panel at the default page size and adds
 * it as an unselected tab, one exception guard wraps each event, and the exchange methods do
 * nothing unless a page overrides them.
 */
#include "pages/notebook_page.h"

#include "ui/handler_failure.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

NotebookPage::NotebookPage(wxNotebook* notebook, PageHost& host, const wxString& title)
    : wxPanel(notebook, wxID_ANY, wxDefaultPosition, initialPageSize(),
              wxTAB_TRAVERSAL | wxNO_BORDER),
      host_(host) {
    notebook->AddPage(this, title, false);
}

bool NotebookPage::ProcessEvent(wxEvent& event) {
    try {
        return wxPanel::ProcessEvent(event);
    } catch (...) {
        reportHandlerFailure();
        // True marks the event as handled, so wx stops passing it on once the failure has been
        // shown.
        return true;
    }
}

void NotebookPage::fill(const veldra::ProjectData& /*project*/) {}

void NotebookPage::collect(veldra::ProjectData& /*project*/) const {}

void NotebookPage::showModel(const ModelState& /*model*/) {}

void NotebookPage::showOpenedModel(const ModelState& /*model*/) {}

wxSize initialPageSize() {
    return wxSize(1150, 530);
}

void showReservedNotice(wxWindow* page, const wxString& text) {
    auto* line = new wxStaticText(page, wxID_ANY, text);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(line, 0, wxALL, 20);
    page->SetSizer(sizer);
}
