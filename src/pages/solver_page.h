#pragma once

#include "pages/notebook_page.h"

// The "Solver" page, reserved for solvers other than PCG: for now one line that says so.
class SolverPage : public NotebookPage {
public:
    SolverPage(wxNotebook* notebook, PageHost& host);
};
