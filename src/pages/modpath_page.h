#pragma once

#include "pages/notebook_page.h"

// The "Modpath" page, reserved for particle tracking with MODPATH: for now one line that says so.
class ModpathPage : public NotebookPage {
public:
    ModpathPage(wxNotebook* notebook, PageHost& host);
};
