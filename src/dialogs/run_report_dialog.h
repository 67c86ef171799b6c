#pragma once

#include "results/list_file_report.h"
#include "results/model_run.h"

#include <wx/dialog.h>
#include <wx/html/htmlwin.h>

#include <filesystem>
#include <optional>
#include <string>

// What the run report shows: how the engine ran, and what its list file says.
struct RunReportContent {
    veldra::RunResult run;
    std::filesystem::path listFile;
    // The list file's solver summaries and budgets, with the steps the engine reported while
    // it ran; nothing when the list file could not be read.
    std::optional<veldra::ListFileReport> list;
    std::string listProblem; // why the list file could not be read
};

// "MODFLOW-2005 (mf2005)" or "veldra-flow (VELDRA's own engine)" for the engine run.
wxString engineDescription(const std::filesystem::path& engine);

// The report as an HTML page: engine, wall time, per time step the outer iterations, the
// largest head change and whether it converged, and the last volumetric budget; after a
// failure its reason and the engine's last lines first.
wxString runReportHtml(const RunReportContent& content);

// The window shown after "Save + Run MODFLOW": the report and a Close button.
class RunReportDialog : public wxDialog {
public:
    RunReportDialog(wxWindow* parent, const RunReportContent& content);

    // The report as plain text (what the window shows, without its formatting).
    wxString reportText() const { return html_->ToText(); }
    wxHtmlWindow* html() const { return html_; }

private:
    wxHtmlWindow* html_ = nullptr;
};
