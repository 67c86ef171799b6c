#pragma once

#include "engine/input/model_input.h"
#include "engine/packages/cell_flows.h"
#include "model/file_output.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veldra::engine {

// The time step whose flows are saved: step and period one-based, as the records carry them.
struct BudgetTime {
    int step = 0, period = 0;
    double stepLength = 0.0, periodTime = 0.0, totalTime = 0.0;
};

// MODFLOW-2005's cell-by-cell budget files, one per budget unit the packages name, written as
// stream access writes MODFLOW's unformatted records (no record markers). Each term starts with
// KSTP KPER TEXT NCOL NROW NLAY. Without COMPACT BUDGET every term is then a full 3-D array.
// With it NLAY is negative, IMETH DELT PERTIM TOTIM follow, and each term keeps its own form:
// 1 a 3-D array (storage, face flows), 2 a list of constant-head cells (NLIST, then cell number
// and flow), 3 a layer indicator array and one value per column, 4 one value per column of the
// top layer (recharge, ET), 5 a list package's entries (NAUX+1 = 1, NLIST, cell number and
// flow). As the head file, each file goes through a temporary file that replaces the target
// only when `finish` succeeds.
class BudgetFile : public CellFlowSink {
public:
    // `pathOf` gives the file of a unit (its name-file line, else fort.N).
    BudgetFile(std::function<std::filesystem::path(int unit)> pathOf, bool compact,
               const DisInput& dis);

    // The step whose terms follow.
    void startStep(const BudgetTime& time) { time_ = time; }
    // The first write failure so far, if any.
    std::optional<std::string> error() const;
    // Puts every file in place; the first failure, if any.
    std::optional<std::string> finish();

    bool saves(int unit) const override { return unit > 0; }
    void cellArray(int unit, std::string_view text, const std::vector<float>& values) override;
    void constantHeadList(int unit, std::string_view text,
                          const std::vector<ListedFlow>& flows) override;
    void entryList(int unit, std::string_view text, const std::vector<ListedFlow>& flows) override;
    void columnValues(int unit, std::string_view text, const std::vector<int>& layers,
                      const std::vector<float>& values) override;

private:
    // Starts a term on `unit`'s file: the first record and, in compact form, the second with
    // `method`.
    void startTerm(int unit, std::string_view text, int method);
    void appendList(const std::vector<ListedFlow>& flows);
    void appendValues(const std::vector<float>& values);
    void appendIntegers(const std::vector<int>& values);
    void flush();
    // The full 3-D array of listed flows (added up where a cell is listed twice).
    std::vector<float> arrayOf(const std::vector<ListedFlow>& flows) const;

    std::function<std::filesystem::path(int unit)> pathOf_;
    bool compact_;
    int nlay_, nrow_, ncol_;
    BudgetTime time_;
    std::map<int, std::unique_ptr<TextFileStream>> streams_;
    TextFileStream* current_ = nullptr; // the file of the term being written
    std::string buffer_;
};

} // namespace veldra::engine
