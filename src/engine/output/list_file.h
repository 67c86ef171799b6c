#pragma once

#include "engine/input/model.h"
#include "engine/solution/flow_simulation.h"

#include <string>

namespace veldra::engine {

// The text of the list file, built up during the run and written once at its end.
class ListFile {
public:
    void appendHeader(const std::string& nameFile);
    void appendSettings(const Model& model);
    void appendStep(const StepResult& step);
    void appendBudget(const StepResult& step);
    void appendLine(const std::string& line);

    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// One budget amount as MODFLOW prints it: fixed with four decimals, or in E form for amounts
// below 0.1 or of a trillion and more.
std::string budgetNumber(double value);

} // namespace veldra::engine
