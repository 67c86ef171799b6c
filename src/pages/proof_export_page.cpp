#include "app/gui2Frm.h"

#include "app/message_box.h"
#include "model/file_output.h"
#include "model/project_workspace.h"
#include "pages/page_write_report.h"
#include "results/model_run.h"
#include "results/transfer2gis.h"
#include "results/transfer_setup.h"
#include "writers/name_file_writer.h"
#include "writers/pcg_file_writer.h"

#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <filesystem>

namespace {

// Shows a model run in a progress dialog: which engine runs, the elapsed time and the line it
// printed last, so that a long run never looks frozen. Its Cancel button stops the engine.
class RunProgressDialog : public veldra::RunObserver {
public:
    RunProgressDialog(wxWindow* parent, const std::string& engineName)
        : heading_(wxString::Format(wxT("Running %s ..."), wxString::FromUTF8(engineName))),
          dialog_(wxT("Save + Run MODFLOW"), text(wxT("Starting")), 100, parent,
                  wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME) {}

    void outputLine(const std::string& line) override {
        if (line.find_first_not_of(' ') != std::string::npos) {
            latestLine_ = wxString::FromUTF8(line).Strip(wxString::both);
            changed_ = true;
        }
    }

    bool keepRunning(double /*elapsedSeconds*/) override {
        const bool keep = changed_ ? dialog_.Pulse(text(latestLine_)) : dialog_.Pulse();
        changed_ = false;
        return keep;
    }

private:
    // The heading, then the latest line; padded so the dialog is wide enough for the lines
    // an engine prints ("Solving:  Stress period:     2    Time step:     5").
    wxString text(const wxString& line) const {
        return heading_ + wxT("\n") + line +
               wxString(wxT(' '), line.length() < 60 ? 60 - line.length() : 0);
    }

    wxString heading_;
    wxString latestLine_;
    bool changed_ = false;
    wxProgressDialog dialog_;
};

class MessageBoxConfirmation : public TransferConfirmation {
public:
    void confirm(const std::string& text) override { showMessage(wxString::FromUTF8(text)); }
};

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

} // namespace

// The "Proof+Export" page: the four solver settings beside their labels, and the buttons that
// run the model and bring its heads back to the GIS.
void gui2Frm::CreateProofExportPage(wxPanel* page) {
    WxStaticTextOuterIterations = new wxStaticText(page, ID_WXSTATICTEXTOUTERITERATIONS,
                                                   wxT("Max. number of outer iterations:"));
    WxEditOuterIter = new wxTextCtrl(page, ID_WXEDITOUTERITER, wxEmptyString);
    WxStaticTextInnerIterations =
        new wxStaticText(page, ID_WXSTATICTEXTINNERITERATIONS, wxT("Number of inner iterations:"));
    WxEditInnerIterations = new wxTextCtrl(page, ID_WXEDITINNERITERATIONS, wxEmptyString);
    WxStaticTextHeadChange =
        new wxStaticText(page, ID_WXSTATICTEXTHEADCHANGE, wxT("Head change criterion:"));
    WxEditHeadChangeCrit = new wxTextCtrl(page, ID_WXEDITHEADCHANGECRIT, wxEmptyString);
    WxStaticTextHeadChangeM = new wxStaticText(page, ID_WXSTATICTEXTHEADCHANGEM, wxT("[m]"));
    WxStaticTextResidualCriterion =
        new wxStaticText(page, ID_WXSTATICTEXTRESIDUALCRITERION, wxT("Residual criterion:"));
    WxEditResidualCrit = new wxTextCtrl(page, ID_WXEDITRESIDUALCRIT, wxEmptyString);
    WxStaticTextResidualCriterionUnit = new wxStaticText(page, ID_WXSTATICTEXTRESIDUALCRITERIONUNIT,
                                                         wxString::FromUTF8("[m\u00b3/s]"));
    WxButtonSaveRunModflow =
        new wxButton(page, ID_WXBUTTONSAVERUNMODFLOW, wxT("Save + Run MODFLOW"));
    WxButtonTransferToGIS =
        new wxButton(page, ID_WXBUTTONTRANSFERTOGIS, wxT("Transfer results to GIS"));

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
    addRow(WxStaticTextOuterIterations, WxEditOuterIter, nullptr);
    addRow(WxStaticTextInnerIterations, WxEditInnerIterations, nullptr);
    addRow(WxStaticTextHeadChange, WxEditHeadChangeCrit, WxStaticTextHeadChangeM);
    addRow(WxStaticTextResidualCriterion, WxEditResidualCrit, WxStaticTextResidualCriterionUnit);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(WxButtonSaveRunModflow, 0, wxRIGHT, 20);
    buttons->Add(WxButtonTransferToGIS, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(fields, 0, wxALL, 20);
    column->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
    page->SetSizer(column);
    page->Layout();
}

// Writes the PCG and name files from the fields, then runs the model in preDirectory and
// reports anything but a normal termination.
void gui2Frm::WxButtonSaveRunModflowClick(wxCommandEvent& /*event*/) {
    if (const auto missing = veldra::checkModelFiles(model)) {
        showMessage(wxString::FromUTF8(*missing));
        return;
    }
    if (!showPageWrite(veldra::writeSolverFiles(projectData(), model))) {
        return;
    }
    if (const auto problem = veldra::discardEarlierHeads(model)) {
        showMessage(wxString::FromUTF8(*problem));
        return;
    }
    const veldra::EngineSearch search = engineSearch();
    const std::optional<std::filesystem::path> engine = veldra::findEngine(search);
    veldra::RunResult result;
    if (!engine) {
        result.outcome = veldra::RunOutcome::EngineNotFound;
    } else {
        RunProgressDialog progress(this, engine->filename().string());
        result =
            veldra::runEngine(*engine, model.preDirectory, model.projectName + ".nam", progress);
        veldra::requireHeads(result, veldra::headFilePath(model));
    }
    if (!result.ok()) {
        showMessage(wxString::FromUTF8(veldra::describeRunFailure(result)));
    }
}

// Writes one ESRI ASCII grid per head array that the last OC file saved, after checking that
// the head file holds them all.
void gui2Frm::WxButtonTransferToGISClick(wxCommandEvent& /*event*/) {
    if (const auto problem = veldra::transferPrecondition(model)) {
        showMessage(wxString::FromUTF8(*problem));
        return;
    }
    MessageBoxConfirmation confirmation;
    transferResults transfer(confirmation);
    veldra::prepareTransfer(transfer, model);
    if (!transfer.getPointsFromFile() || !transfer.analyze_file_content()) {
        showMessage(wxString::FromUTF8(transfer.error));
        return;
    }
    if (!transfer.writeProblems.empty()) {
        showMessage(wxString::FromUTF8(veldra::joinProblems(transfer.writeProblems)));
    }
}
