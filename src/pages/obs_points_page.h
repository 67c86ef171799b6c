#pragma once

#include "pages/notebook_page.h"

// The "Obs-Points" page, reserved for observation points and their head hydrographs: for now one
// line that says so.
class ObsPointsPage : public NotebookPage {
public:
    ObsPointsPage(wxNotebook* notebook, PageHost& host);
};
