/*
 * Builds the Obs-Points tab, whose only content is one static line saying the feature is reserved.
 */
#include "pages/obs_points_page.h"

ObsPointsPage::ObsPointsPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Obs-Points")) {
    showReservedNotice(this, wxT("Reserved for observation points and their head hydrographs; not "
                                 "part of this version."));
}
