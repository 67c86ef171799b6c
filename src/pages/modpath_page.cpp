/*
 * Builds the Modpath tab, whose only content is one reserved-notice line.
 */
#include "pages/modpath_page.h"

ModpathPage::ModpathPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Modpath")) {
    showReservedNotice(this, wxT("Reserved for particle tracking with MODPATH; not part of this "
                                 "version."));
}
