#pragma once

#include "pages/page_host.h"

#include <wx/notebook.h>
#include <wx/panel.h>

struct ModelState;
namespace veldra {
struct ProjectData;
}

// One page of the main window's notebook. A page owns its controls, handles their events and
// exchanges its content with the rest of the program as plain data: the part of the project
// file it holds, and the model state it shows.
class NotebookPage : public wxPanel {
public:
    // Creates the page and adds it to `notebook` under the tab `title`.
    NotebookPage(wxNotebook* notebook, PageHost& host, const wxString& title);

    // Shows the page's part of `project` as if its entries had been typed.
    virtual void fill(const veldra::ProjectData& project);
    // Puts what the page holds into its part of `project`.
    virtual void collect(veldra::ProjectData& project) const;
    // Shows what follows the model state (list labels); called on every page whenever a page
    // changed the model, and after a project was opened.
    virtual void showModel(const ModelState& model);
    // Shows the counts of the model an opened project wrote (layers, stress periods), as an
    // Insert on the page would.
    virtual void showOpenedModel(const ModelState& model);

    // Every event of the page and its controls passes here: an exception a handler lets escape
    // is reported in a message box instead of ending the program.
    bool ProcessEvent(wxEvent& event) override;

protected:
    PageHost& host() const { return host_; }
    ModelState& model() const { return host_.modelState(); }

    // Runs `handler` of the page when `button` is pressed.
    template <class Page>
    void bindButton(wxWindow* button, void (Page::*handler)(wxCommandEvent&)) {
        Bind(wxEVT_BUTTON, handler, static_cast<Page*>(this), button->GetId());
    }

private:
    PageHost& host_;
};

// The room a page has in the window at its default size. GTK sizes the pages only once the
// window is shown; until then they are laid out for this size.
wxSize initialPageSize();

// The one line of a page reserved for a later version.
void showReservedNotice(wxWindow* page, const wxString& text);
