/*
 * Builds the Solver page, whose only content is a notice that it is reserved.
 */
#include "pages/solver_page.h"

SolverPage::SolverPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Solver")) {
    showReservedNotice(this, wxT("Reserved for solvers other than PCG (whose settings are on "
                                 "Proof+Export); not part of this version."));
}
