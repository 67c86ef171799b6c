#pragma once

#include "results/head_grid_files.h"
#include "views/map_window.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The heads the transfer wrote, one saved period and layer at a time, with labelled contour
// lines at a chosen interval (by default a round step giving about ten lines), or the drawdown
// between two saved periods. Dry and inactive cells (NODATA) are grey.
class HeadMapWindow : public MapWindow {
public:
    // `periodNumbers` and `layerNumbers` are the MODFLOW numbers of the saved periods and
    // layers, used for the names in the choices when they match the grids found.
    HeadMapWindow(wxWindow* parent, std::vector<veldra::HeadGridFile> grids,
                  const std::vector<int>& periodNumbers, const std::vector<int>& layerNumbers);

    wxChoice* periodChoice() const { return period_; }
    wxChoice* layerChoice() const { return layer_; }
    wxChoice* basePeriodChoice() const { return basePeriod_; }
    wxCheckBox* drawdownBox() const { return drawdown_; }
    wxTextCtrl* intervalText() const { return interval_; }
    double contourInterval() const { return currentInterval_; }

    // Reads the chosen grid(s) and draws them with their contours.
    void showSelection();
    // Redraws the contours at the interval in the text field.
    void applyInterval();

private:
    const veldra::MapGrid* gridOf(int period, int layer);
    void drawContours();

    std::vector<veldra::HeadGridFile> grids_;
    std::vector<int> periods_; // positions, as in the file names
    std::vector<int> layers_;
    std::map<std::string, veldra::MapGrid> loaded_;
    wxChoice* period_;
    wxChoice* layer_;
    wxCheckBox* drawdown_;
    wxChoice* basePeriod_;
    wxTextCtrl* interval_;
    double currentInterval_ = 1.0;
};
