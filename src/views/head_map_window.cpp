/*
 * Shows saved head grids as maps with contours. The constructor collects the distinct period and
 * layer positions of the grid files and names them with the numbers of the OC file when those
 * cover the positions. It then builds choices for the period, the layer and the drawdown base
 * period. showSelection picks a grid, which gridOf reads on first use and caches by path, and can
 * instead show its difference from the base period's grid. It then resets the contour interval
 * from the value range and draws contours; applyInterval only changes the interval and redraws.
 */
#include "views/head_map_window.h"

#include "input/esri_grid.h"
#include "maps/contour_lines.h"
#include "model/number_format.h"
#include "model/number_parse.h"
#include "ui/message_box.h"

#include <wx/stattext.h>

#include <algorithm>

namespace {

// A position within `numbers` uses the number found there; otherwise the position is shown counted
// from 1. Example: numbers {1, 5, 10} and position 1 give "period 5", while an empty list and
// position 2 give "saved period 3".
wxString positionName(const char* what, int position, const std::vector<int>& numbers) {
    if (position < static_cast<int>(numbers.size())) {
        return wxString::Format(wxT("%s %d"), what, numbers[static_cast<std::size_t>(position)]);
    }
    return wxString::Format(wxT("saved %s %d"), what, position + 1);
}

} // namespace

HeadMapWindow::HeadMapWindow(wxWindow* parent, std::vector<veldra::HeadGridFile> grids,
                             const std::vector<int>& periodNumbers,
                             const std::vector<int>& layerNumbers)
    : MapWindow(parent, wxT("Head maps")), grids_(std::move(grids)) {
    for (const veldra::HeadGridFile& grid : grids_) {
        // A linear search keeps each position once, in order of first appearance; only the layers
        // are sorted afterwards.
        if (std::find(periods_.begin(), periods_.end(), grid.period) == periods_.end()) {
            periods_.push_back(grid.period);
        }
        if (std::find(layers_.begin(), layers_.end(), grid.layer) == layers_.end()) {
            layers_.push_back(grid.layer);
        }
    }
    std::sort(layers_.begin(), layers_.end());
    // The numbers name positions only when the OC file last written saved exactly these.
    const bool periodsKnown = !periods_.empty() && periods_.back() < int(periodNumbers.size());
    // Since layers_ is sorted, its last entry is the largest position, so every layer position
    // then indexes layerNumbers.
    const bool layersKnown = !layers_.empty() && layers_.back() < int(layerNumbers.size());
    wxArrayString periodNames;
    for (const int p : periods_) {
        periodNames.Add(
            positionName("period", p, periodsKnown ? periodNumbers : std::vector<int>{}));
    }
    wxArrayString layerNames;
    for (const int q : layers_) {
        layerNames.Add(positionName("layer", q, layersKnown ? layerNumbers : std::vector<int>{}));
    }

    wxPanel* panel = content();
    period_ = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, periodNames);
    layer_ = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, layerNames);
    interval_ = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                               wxTE_PROCESS_ENTER);
    auto* apply = new wxButton(panel, wxID_ANY, wxT("Apply"));
    drawdown_ = new wxCheckBox(panel, wxID_ANY, wxT("Drawdown since"));
    // The base choice has the same entries as the period choice, so both selections index periods_
    // the same way.
    basePeriod_ = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, periodNames);
    // With two or more periods the second is shown first, which differs from the default base
    // period, the first.
    period_->SetSelection(periods_.size() > 1 ? 1 : 0);
    layer_->SetSelection(0);
    basePeriod_->SetSelection(0);

    wxBoxSizer* row = controls();
    const auto add = [&](wxWindow* window) {
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
    };
    add(period_);
    add(layer_);
    add(new wxStaticText(panel, wxID_ANY, wxT("Contours every")));
    add(interval_);
    add(apply);
    add(drawdown_);
    add(basePeriod_);

    // Wide enough for the whole row of controls.
    SetSize(wxSize(1060, 680));

    period_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { showSelection(); });
    layer_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { showSelection(); });
    basePeriod_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { showSelection(); });
    drawdown_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { showSelection(); });
    apply->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { applyInterval(); });
    interval_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { applyInterval(); });
    showSelection();
}

const veldra::MapGrid* HeadMapWindow::gridOf(int period, int layer) {
    // The first file with this period and layer is used.
    const auto file = std::find_if(grids_.begin(), grids_.end(), [&](const auto& grid) {
        return grid.period == period && grid.layer == layer;
    });
    if (file == grids_.end()) {
        return nullptr;
    }
    if (const auto known = loaded_.find(file->path); known != loaded_.end()) {
        return &known->second;
    }
    std::string error;
    auto grid = veldra::readEsriGrid(file->path, error);
    // A failed read is reported and not cached, so the next selection tries the file again.
    if (!grid) {
        showMessage(wxString::FromUTF8(error));
        return nullptr;
    }
    return &loaded_.emplace(file->path, std::move(*grid)).first->second;
}

void HeadMapWindow::showSelection() {
    // A choice without entries has no selection, and then nothing is shown.
    if (period_->GetSelection() < 0 || layer_->GetSelection() < 0) {
        return;
    }
    const int period = periods_[static_cast<std::size_t>(period_->GetSelection())];
    const int layer = layers_[static_cast<std::size_t>(layer_->GetSelection())];
    const veldra::MapGrid* heads = gridOf(period, layer);
    if (heads == nullptr) {
        readout()->SetLabel(wxT("No grid for ") + period_->GetStringSelection() + wxT(", ") +
                            layer_->GetStringSelection());
        return;
    }
    if (drawdown_->GetValue() && basePeriod_->GetSelection() >= 0) {
        const int base = periods_[static_cast<std::size_t>(basePeriod_->GetSelection())];
        const veldra::MapGrid* before = gridOf(base, layer);
        // A missing base grid or a different geometry shows a message, unchecks the box so the
        // next selection does not repeat it, and falls back to the plain heads.
        if (before == nullptr || !before->sameGeometry(*heads)) {
            showMessage(wxT("The heads of ") + basePeriod_->GetStringSelection() + wxT(" and ") +
                        period_->GetStringSelection() +
                        wxT(" are not grids of the same rows, columns and cells."));
            drawdown_->SetValue(false);
            map()->setGrid(*heads, wxT("head"));
        } else {
            map()->setGrid(veldra::differenceGrid(*before, *heads), wxT("drawdown"));
        }
    } else {
        map()->setGrid(*heads, wxT("head"));
    }
    // The interval is recomputed on every selection and replaces one the user applied. When
    // valueRange gives nothing, the interval is 1.
    const auto range = veldra::valueRange(map()->grid());
    currentInterval_ = range ? veldra::defaultContourInterval(range->min, range->max) : 1.0;
    // ChangeValue sets the text without sending a text event.
    interval_->ChangeValue(wxString::FromUTF8(veldra::formatG(currentInterval_)));
    drawContours();
}

void HeadMapWindow::applyInterval() {
    const auto value = veldra::parseWholeNumber(interval_->GetValue().utf8_string());
    // !(*value > 0.0) also rejects NaN.
    if (!value || !(*value > 0.0)) {
        showMessage(wxT("The contour interval must be a number greater than zero: \"") +
                    interval_->GetValue() + wxT("\""));
        return;
    }
    currentInterval_ = *value;
    drawContours();
}

void HeadMapWindow::drawContours() {
    const auto range = veldra::valueRange(map()->grid());
    if (!range) {
        map()->setContours({});
        return;
    }
    const auto levels = veldra::contourLevels(range->min, range->max, currentInterval_);
    // No levels over a range that is not flat means contourLevels refused the interval; a flat
    // grid gives no levels without a message. traceContours is still called, so old lines are
    // cleared.
    if (levels.empty() && range->max > range->min) {
        readout()->SetLabel(wxT("That interval would draw too many lines; choose a larger one."));
    }
    map()->setContours(veldra::traceContours(map()->grid(), levels));
}
