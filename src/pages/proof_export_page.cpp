/*
 * Drives the model from its solver settings to its results through two buttons. saveAndRun checks
 * the model files and writes the PCG and name files from the four fields. It then discards earlier
 * heads and looks for an engine in the program's directory and on PATH. It runs the engine under
 * RunProgressDialog, which turns the engine's solving lines into step positions, and shows a
 * report built from the list file and those steps. transferToGis checks its precondition and lets
 * transferResults read the points and analyse the head file, while TransferProgressDialog asks the
 * one replace question and shows progress per grid. A summary follows. fill and collect copy the
 * four fields to and from the project data as UTF-8 text.
 */
#include "pages/proof_export_page.h"

#include "dialogs/run_report_dialog.h"
#include "dialogs/transfer_summary_dialog.h"
#include "input/text_file.h"
#include "model/file_output.h"
#include "model/project_file.h"
#include "model/project_workspace.h"
#include "results/list_file_report.h"
#include "results/model_run.h"
#include "results/transfer2gis.h"
#include "results/transfer_setup.h"
#include "ui/message_box.h"
#include "writers/name_file_writer.h"
#include "writers/page_writes.h"
#include "writers/pcg_file_writer.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// Shows a model run in a progress dialog: which engine runs, the stress period and time step
// it solves and the elapsed time, so that a long run never looks frozen. Its Cancel button
// stops the engine. Keeps the steps the engine reported, for the run report.
class RunProgressDialog : public veldra::RunObserver {
public:
    // dialog_ is declared last, so heading_, stepCounts_ and totalSteps_ are already set when it
    // is built from them. totalSteps_ is at least 1, so the dialog never gets a zero range: step
    // counts {0, 0} give a range of 1.
    RunProgressDialog(wxWindow* parent, const std::string& engineName,
                      const std::vector<int>& stepCounts)
        : heading_(wxString::Format(wxT("Running %s ..."), wxString::FromUTF8(engineName))),
          stepCounts_(stepCounts), totalSteps_(std::max(1, sum(stepCounts))),
          dialog_(wxT("Save + Run MODFLOW"), text(wxT("Starting")), totalSteps_, parent,
                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME) {}

    // Only lines that solvingLinePosition recognises are kept, in the order the engine wrote them.
    // Any other output line is ignored. changed_ tells the next keepRunning call that the bar must
    // move.
    void outputLine(const std::string& line) override {
        if (const auto position = veldra::solvingLinePosition(line)) {
            steps.push_back(*position);
            changed_ = true;
        }
    }

    // The engine keeps running while this returns true; Update gives false once Cancel is pressed.
    // With no new step it repeats the current value, which still refreshes the elapsed time. With
    // step counts {4, 6} and period 2, step 3 reported, done is 4 + 3 - 1 = 6 of 10, capped at
    // totalSteps_.
    bool keepRunning(double /*elapsedSeconds*/) override {
        if (!changed_) {
            return dialog_.Update(dialog_.GetValue());
        }
        changed_ = false;
        const veldra::StepPosition& at = steps.back();
        const int done = std::min(totalSteps_, stepsBefore(at.period) + at.step - 1);
        return dialog_.Update(done, text(positionText(at)));
    }

    // Read by saveAndRun after the run, while the dialog still exists, to add the reported steps
    // to the run report.
    std::vector<veldra::StepPosition> steps;

private:
    // Negative counts add nothing, so a bad table cannot shrink the range below the real steps.
    static int sum(const std::vector<int>& counts) {
        int total = 0;
        for (int count : counts) {
            total += std::max(0, count);
        }
        return total;
    }

    // Adds the step counts of periods 1 to period - 1 and stops at the end of the table. A period
    // past the table therefore counts every known step, and keepRunning's cap keeps done in range.
    int stepsBefore(int period) const {
        int before = 0;
        for (int p = 1; p < period && static_cast<std::size_t>(p) <= stepCounts_.size(); ++p) {
            before += std::max(0, stepCounts_[static_cast<std::size_t>(p - 1)]);
        }
        return before;
    }

    // "Stress period 2 of 2, time step 3 of 6"; without the totals when the DIS file last
    // written does not know the period.
    wxString positionText(const veldra::StepPosition& at) const {
        // A period below 1 or past the table has no known totals, so the shorter text is used.
        const std::size_t periods = stepCounts_.size();
        if (at.period < 1 || static_cast<std::size_t>(at.period) > periods) {
            return wxString::Format(wxT("Stress period %d, time step %d"), at.period, at.step);
        }
        return wxString::Format(wxT("Stress period %d of %zu, time step %d of %d"), at.period,
                                periods, at.step,
                                stepCounts_[static_cast<std::size_t>(at.period - 1)]);
    }

    // The heading, then the position; padded so the dialog is wide enough for the longest.
    wxString text(const wxString& line) const {
        // Pads with spaces up to 60 characters: a 45-character line gets 15 spaces, and a line of
        // 60 or more gets none.
        return heading_ + wxT("\n") + line +
               wxString(wxT(' '), line.length() < 60 ? 60 - line.length() : 0);
    }

    wxString heading_;
    std::vector<int> stepCounts_;
    int totalSteps_;
    // Set by outputLine and cleared by keepRunning, so each new step updates the dialog once.
    bool changed_ = false;
    wxProgressDialog dialog_;
};

// The transfer's one question and its progress dialog, created with the first grid written.
class TransferProgressDialog : public TransferProgress {
public:
    explicit TransferProgressDialog(wxWindow* parent) : parent_(parent) {}

    // Expects at least one path, since the folder comes from the first. It names at most three
    // files and adds an ellipsis for more. "Keep them" is the default, and only "Replace" returns
    // true.
    bool replaceExisting(const std::vector<std::string>& existing) override {
        const std::filesystem::path folder = std::filesystem::path(existing.front()).parent_path();
        wxString names;
        for (std::size_t i = 0; i < existing.size() && i < 3; ++i) {
            names += (i > 0 ? wxT(", ") : wxT("")) +
                     wxString::FromUTF8(std::filesystem::path(existing[i]).filename().string());
        }
        if (existing.size() > 3) {
            names += wxString::FromUTF8(", …");
        }
        wxMessageDialog question(
            nullptr,
            wxString::Format(existing.size() == 1 ? wxT("%zu result grid exists already in %s "
                                                        "(%s).\n\nReplace it?")
                                                  : wxT("%zu result grids exist already in %s "
                                                        "(%s).\n\nReplace them?"),
                             existing.size(), wxString::FromUTF8(folder.string()), names),
            wxT("Message"), wxYES_NO | wxNO_DEFAULT | wxCENTRE);
        question.SetYesNoLabels(wxT("Replace"), wxT("Keep them"));
        return question.ShowModal() == wxID_YES;
    }

    // The dialog is made on the first finished grid, so a transfer that stops before writing any
    // grid shows none. total sets its range, and wxPD_AUTO_HIDE hides it once done reaches total.
    // A false return means Cancel was pressed.
    bool gridDone(std::size_t done, std::size_t total, const std::string& file) override {
        if (!dialog_) {
            dialog_ = std::make_unique<wxProgressDialog>(
                wxT("Transfer results to GIS"), label(done, total, file), static_cast<int>(total),
                parent_, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
        }
        return dialog_->Update(static_cast<int>(done), label(done, total, file));
    }

    // Closes the progress dialog, before the summary takes its place.
    void finish() { dialog_.reset(); }

private:
    static wxString label(std::size_t done, std::size_t total, const std::string& file) {
        return wxString::Format(wxT("Wrote %s (%zu of %zu)"),
                                wxString::FromUTF8(std::filesystem::path(file).filename().string()),
                                done, total);
    }

    wxWindow* parent_;
    std::unique_ptr<wxProgressDialog> dialog_;
};

// If PATH is not set, searchPath keeps its default, leaving only the program's directory to
// search.
veldra::EngineSearch engineSearch() {
    veldra::EngineSearch search;
    const wxString executable = wxStandardPaths::Get().GetExecutablePath();
    search.programDirectory = std::filesystem::path(executable.utf8_string()).parent_path();
    wxString path;
    if (wxGetEnv(wxT("PATH"), &path)) {
        search.searchPath = path.utf8_string();
    }
    return search;
}

// What the list file of the run says, with the steps the engine reported while it ran.
RunReportContent reportOf(const veldra::RunResult& run, const std::filesystem::path& listFile,
                          const std::vector<veldra::StepPosition>& reportedSteps) {
    RunReportContent content;
    content.run = run;
    content.listFile = listFile;
    std::string text;
    // If the list file cannot be read, listProblem holds the reason and no list report or reported
    // steps are added.
    if (veldra::readWholeFile(listFile.string(), text, content.listProblem)) {
        content.list = veldra::readListFileReport(text);
        for (const veldra::StepPosition& step : reportedSteps) {
            veldra::addReportedStep(*content.list, step);
        }
    }
    return content;
}

} // namespace

ProofExportPage::ProofExportPage(wxNotebook* notebook, PageHost& host)
    : NotebookPage(notebook, host, wxT("Proof+Export")) {
    createControls();
}

void ProofExportPage::createControls() {
    const auto label = [this](const wxString& text, const wxString& name) {
        return new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, name);
    };
    const auto field = [this](const wxString& name) {
        return new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, name);
    };
    auto* outerLabel = label(wxT("Max. number of outer iterations:"), wxT("outerIterationsLabel"));
    outerIterations_ = field(wxT("outerIterations"));
    auto* innerLabel = label(wxT("Number of inner iterations:"), wxT("innerIterationsLabel"));
    innerIterations_ = field(wxT("innerIterations"));
    auto* headChangeLabel = label(wxT("Head change criterion:"), wxT("headChangeLabel"));
    headChangeCriterion_ = field(wxT("headChange"));
    auto* headChangeUnit = label(wxT("[m]"), wxT("headChangeUnit"));
    auto* residualLabel = label(wxT("Residual criterion:"), wxT("residualLabel"));
    residualCriterion_ = field(wxT("residual"));
    auto* residualUnit = label(wxString::FromUTF8("[m\u00b3/s]"), wxT("residualUnit"));
    auto* runButton = new wxButton(this, wxID_ANY, wxT("Save + Run MODFLOW"), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, wxT("saveAndRun"));
    auto* transferButton =
        new wxButton(this, wxID_ANY, wxT("Transfer results to GIS"), wxDefaultPosition,
                     wxDefaultSize, 0, wxDefaultValidator, wxT("transferToGis"));

    // Three columns of label, field and unit. Rows without a unit get a zero-size spacer so that
    // the next row still starts in the first column.
    auto* fields = new wxFlexGridSizer(3, wxSize(10, 10));
    const auto addRow = [fields](wxStaticText* label, wxTextCtrl* field, wxStaticText* unit) {
        fields->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        fields->Add(field, 0, wxALIGN_CENTER_VERTICAL);
        if (unit != nullptr) {
            fields->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
        } else {
            fields->AddSpacer(0);
        }
    };
    addRow(outerLabel, outerIterations_, nullptr);
    addRow(innerLabel, innerIterations_, nullptr);
    addRow(headChangeLabel, headChangeCriterion_, headChangeUnit);
    addRow(residualLabel, residualCriterion_, residualUnit);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(runButton, 0, wxRIGHT, 20);
    buttons->Add(transferButton, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL, 20);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    SetSizer(column);
    Layout();

    bindButton(runButton, &ProofExportPage::saveAndRun);
    bindButton(transferButton, &ProofExportPage::transferToGis);
}

// ChangeValue sets the text without sending text-change events, so filling the page does not look
// like an edit.
void ProofExportPage::fill(const veldra::ProjectData& project) {
    outerIterations_->ChangeValue(wxString::FromUTF8(project.outerIterations));
    innerIterations_->ChangeValue(wxString::FromUTF8(project.innerIterations));
    headChangeCriterion_->ChangeValue(wxString::FromUTF8(project.headChangeCriterion));
    residualCriterion_->ChangeValue(wxString::FromUTF8(project.residualCriterion));
}

void ProofExportPage::collect(veldra::ProjectData& project) const {
    project.outerIterations = outerIterations_->GetValue().utf8_string();
    project.innerIterations = innerIterations_->GetValue().utf8_string();
    project.headChangeCriterion = headChangeCriterion_->GetValue().utf8_string();
    project.residualCriterion = residualCriterion_->GetValue().utf8_string();
}

// Writes the PCG and name files from the fields, runs the model in preDirectory and shows
// the run report: how the engine ran and what its list file says.
void ProofExportPage::saveAndRun(wxCommandEvent& /*event*/) {
    const ModelState& state = model();
    // Runs before anything is written. A missing model file stops the run and is reported against
    // the PCG and name file label.
    if (const auto missing = veldra::checkModelFiles(state)) {
        host().reportNotWritten(
            wxString::FromUTF8(veldra::packageFilesLabel(state, {"pcg", "nam"})), {*missing}, true);
        return;
    }
    // A failed write is reported and ends the run; wrote is only built from a successful write.
    const veldra::PageWrite solverFiles = veldra::writeSolverFiles(host().projectData(), state);
    if (!solverFiles.ok()) {
        host().reportPageWrite(solverFiles);
        return;
    }
    const wxString wrote = wxString::FromUTF8(veldra::wroteText(solverFiles.written));
    // Runs after the solver files are written and before any engine is looked for. A problem it
    // returns is shown and nothing is run.
    if (const auto problem = veldra::discardEarlierHeads(state)) {
        showMessage(wxString::FromUTF8(*problem));
        return;
    }
    const veldra::EngineSearch search = engineSearch();
    const std::optional<std::filesystem::path> engine = veldra::findEngine(search);
    if (!engine) {
        // A result is made only to reuse describeRunFailure's text for a missing engine.
        veldra::RunResult notFound;
        notFound.outcome = veldra::RunOutcome::EngineNotFound;
        host().showStatus(wrote + wxT("; no flow engine found"));
        showMessage(wxString::FromUTF8(veldra::describeRunFailure(notFound)));
        return;
    }
    veldra::RunResult result;
    std::vector<veldra::StepPosition> reportedSteps;
    {
        RunProgressDialog progress(wxGetTopLevelParent(this), engine->filename().string(),
                                   state.timeStepCounts);
        result =
            veldra::runEngine(*engine, state.preDirectory, state.projectName + ".nam", progress);
        // Checked against this model's head file before the outcome is looked at below.
        veldra::requireHeads(result, veldra::headFilePath(state));
        reportedSteps = progress.steps;
    }
    // An engine that could not start has no list file to report on, so only the failure text is
    // shown.
    if (result.outcome == veldra::RunOutcome::CouldNotStart) {
        host().showStatus(wrote + wxT("; the engine could not start"));
        showMessage(wxString::FromUTF8(veldra::describeRunFailure(result)));
        return;
    }
    // Any outcome other than CouldNotStart reaches the report, failed runs too, since the list
    // file can explain the failure.
    host().showStatus(result.ok() ? wrote + wxString::Format(wxT("; the model ran in %.2f s"),
                                                             result.elapsedSeconds)
                                  : wrote + wxT("; the run failed"));
    RunReportDialog report(wxGetTopLevelParent(this),
                           reportOf(result, veldra::listFilePathOf(state), reportedSteps));
    report.ShowModal();
}

// Writes one ESRI ASCII grid per head array that the last OC file saved, after checking that
// the head file holds them all: one question before replacing existing grids, one progress
// dialog while writing and one summary at the end.
void ProofExportPage::transferToGis(wxCommandEvent& /*event*/) {
    const ModelState& state = model();
    const wxString what = wxT("The result grids");
    if (const auto problem = veldra::transferPrecondition(state)) {
        host().reportNotWritten(what, {*problem}, true);
        return;
    }
    // Lives for the whole transfer so that its question and progress dialog belong to this call.
    TransferProgressDialog progress(wxGetTopLevelParent(this));
    transferResults transfer(progress);
    veldra::prepareTransfer(transfer, state);
    // analyze_file_content only runs if the points were read. Either failure leaves its reason in
    // transfer.error.
    const bool transferred = transfer.getPointsFromFile() && transfer.analyze_file_content();
    // Closes the progress dialog on success and failure alike, before any message or summary
    // appears.
    progress.finish();
    if (!transferred) {
        host().reportNotWritten(what, {transfer.error}, true);
        return;
    }
    // Declining the question is not an error: the status says so and no summary is shown.
    if (transfer.declinedReplacing) {
        host().showStatus(wxT("No result grid was written: the existing grids were kept"));
        return;
    }
    host().showStatus(wxString::Format(wxT("Wrote %zu result grids in "), transfer.written.size()) +
                      wxString::FromUTF8(state.exchangeDirectory));
    const TransferSummary content{
        state.exchangeDirectory, transfer.written, state.savedPeriods,     state.savedLayers,
        transfer.writeProblems,  transfer.stopped, transfer.gridUnitText()};
    TransferSummaryDialog summary(wxGetTopLevelParent(this), content);
    summary.ShowModal();
}
