/*
 * Scans the text of a MODFLOW-2005 or veldra-flow list file line by line and gathers per-step
 * solver results and volumetric budget blocks into a ListFileReport. A reader object keeps state
 * between lines: whether it is inside a budget block, whether that block is in its IN or OUT part,
 * and the last step any line named, which gets the lines that name no step. Free helpers turn a
 * standard-output progress line into a step position and merge such steps into a report in time
 * order.
 */
#include "results/list_file_report.h"

#include "model/number_parse.h"

#include <algorithm>

namespace veldra {

namespace {

// Strips spaces, tabs and carriage returns from both ends, and an all-blank line gives an empty
// view, so budget names come out clean even from CRLF text.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool contains(std::string_view line, std::string_view key) {
    return line.find(key) != std::string_view::npos;
}

// The integer that follows `key` in `line`; nothing when the key is absent.
std::optional<int> integerAfter(std::string_view line, std::string_view key) {
    // Only the first occurrence of the key counts. Once the key is found a value is always
    // returned, whatever parseLeadingInteger makes of the text after it.
    const std::size_t at = line.find(key);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return static_cast<int>(parseLeadingInteger(line.substr(at + key.size())));
}

// The number right after the '=' at `equals`, and where it ends.
std::optional<ParsedNumber> numberAfterEquals(std::string_view line, std::size_t equals) {
    std::size_t start = line.find_first_not_of(' ', equals + 1);
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = parseNumberPrefix(line.substr(start));
    if (number) {
        // The parsed length counts from the number's start. Adding start makes it an offset into
        // the whole line, which budgetAmount needs to look for the second '='.
        number->length += start;
    }
    return number;
}

// A budget line: "NAME = cumulative   NAME = rate".
std::optional<BudgetAmount> budgetAmount(std::string_view line) {
    // For example, "STORAGE =  1.5000   STORAGE =  0.0100" gives the name STORAGE, cumulative 1.5
    // and rate 0.01. A line without two '=' signs that are each followed by a number gives
    // nothing.
    const std::size_t first = line.find('=');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const auto cumulative = numberAfterEquals(line, first);
    if (!cumulative) {
        return std::nullopt;
    }
    const std::size_t second = line.find('=', cumulative->length);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto rate = numberAfterEquals(line, second);
    if (!rate) {
        return std::nullopt;
    }
    return BudgetAmount{std::string(trimmed(line.substr(0, first))), cumulative->value,
                        rate->value};
}

// readListFileReport feeds it one line at a time. report is public so the caller can move it out
// after the last line.
class ListFileReader {
public:
    void read(std::string_view line) {
        // A budget header is tested first, so a new header starts a fresh block even if the
        // previous one never reached its PERCENT DISCREPANCY line. While inside a block, no other
        // key is looked for.
        if (contains(line, "VOLUMETRIC BUDGET FOR ENTIRE MODEL")) {
            startBudget(line);
        } else if (inBudget_) {
            readBudgetLine(line);
        } else if (contains(line, "CALLS TO PCG ROUTINE FOR TIME STEP")) {
            // MODFLOW-2005: "  n CALLS TO PCG ROUTINE FOR TIME STEP  s IN STRESS PERIOD  p"
            solverSummary(line, "TIME STEP", "STRESS PERIOD");
        } else if (contains(line, "OUTER ITERATIONS") && contains(line, "FOR TIME STEP")) {
            // veldra-flow: " n OUTER ITERATIONS (m LINEAR SOLVER ITERATIONS) FOR TIME STEP s
            // IN STRESS PERIOD p"
            solverSummary(line, "FOR TIME STEP", "IN STRESS PERIOD");
        } else if (contains(line, "MAXIMUM HEAD CHANGE") && !contains(line, "EACH ITERATION")) {
            headChange(line);
        } else if (contains(line, "FAILURE TO MEET SOLVER CONVERGENCE CRITERIA")) {
            convergenceFailure(line);
        }
    }

    ListFileReport report;

private:
    // Finds a step's summary by linear search and appends one marked as converged if the step is
    // new. It also records the step as the last one seen. Callers use the reference at once,
    // before a later push_back could invalidate it.
    StepSummary& stepAt(int period, int step) {
        last_ = StepPosition{period, step};
        for (StepSummary& summary : report.steps) {
            if (summary.period == period && summary.step == step) {
                return summary;
            }
        }
        report.steps.push_back(StepSummary{period, step, std::nullopt, std::nullopt, true});
        return report.steps.back();
    }

    void solverSummary(std::string_view line, std::string_view stepKey,
                       std::string_view periodKey) {
        const auto step = integerAfter(line, stepKey);
        const auto period = integerAfter(line, periodKey);
        if (!step || !period) {
            return;
        }
        // The iteration count is the integer that opens the line, e.g. 12 in "  12 CALLS TO PCG
        // ROUTINE FOR TIME STEP  1 IN STRESS PERIOD  2".
        stepAt(*period, *step).outerIterations = static_cast<int>(parseLeadingInteger(line));
    }

    void headChange(std::string_view line) {
        // This line names no step, so it goes to the last step an earlier line named. Before any
        // such line it is dropped.
        if (!last_) {
            return;
        }
        const std::string_view key = "MAXIMUM HEAD CHANGE";
        const std::string_view rest = line.substr(line.find(key) + key.size());
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            return;
        }
        if (const auto number = parseNumberPrefix(rest.substr(start))) {
            stepAt(last_->period, last_->step).largestHeadChange = number->value;
        }
    }

    // veldra-flow names the step; MODFLOW-2005 prints the line right after the budget of the
    // step that failed.
    void convergenceFailure(std::string_view line) {
        const auto step = integerAfter(line, "TIME STEP");
        const auto period = integerAfter(line, "STRESS PERIOD");
        if (step && period) {
            stepAt(*period, *step).converged = false;
        } else if (last_) {
            stepAt(last_->period, last_->step).converged = false;
        }
    }

    void startBudget(std::string_view line) {
        BudgetBlock block;
        // A header that lacks either number gets 0 for it.
        block.step = integerAfter(line, "TIME STEP").value_or(0);
        block.period = integerAfter(line, "STRESS PERIOD").value_or(0);
        report.budgets.push_back(block);
        inBudget_ = true;
        section_ = Section::None;
        last_ = StepPosition{block.period, block.step};
    }

    void readBudgetLine(std::string_view line) {
        const std::string_view text = trimmed(line);
        BudgetBlock& block = report.budgets.back();
        if (text.starts_with("IN:")) {
            section_ = Section::In;
            return;
        }
        if (text.starts_with("OUT:")) {
            section_ = Section::Out;
            return;
        }
        if (text.starts_with("PERCENT DISCREPANCY")) {
            if (const auto amount = budgetAmount(line)) {
                block.percentDiscrepancyCumulative = amount->cumulative;
                block.percentDiscrepancyRate = amount->rate;
            }
            // Apart from a new budget header, the discrepancy line is the only way out of a block.
            inBudget_ = false;
            return;
        }
        // Lines without two numbered '=' signs, such as column headings, are skipped and the block
        // stays open.
        const auto amount = budgetAmount(line);
        if (!amount) {
            return;
        }
        // Totals are matched by name before the section is looked at, so they never enter the in
        // or out lists. Components seen before any IN: or OUT: line are dropped.
        if (amount->name == "TOTAL IN") {
            block.totalIn = *amount;
        } else if (amount->name == "TOTAL OUT") {
            block.totalOut = *amount;
        } else if (amount->name == "IN - OUT") {
            block.inMinusOut = *amount;
        } else if (section_ == Section::In) {
            block.in.push_back(*amount);
        } else if (section_ == Section::Out) {
            block.out.push_back(*amount);
        }
    }

    enum class Section { None, In, Out };
    bool inBudget_ = false;
    Section section_ = Section::None;
    std::optional<StepPosition> last_;
};

} // namespace

ListFileReport readListFileReport(std::string_view text) {
    ListFileReader reader;
    std::size_t start = 0;
    // Splits on '\n' only. A last line without a newline is still read, and a newline at the very
    // end adds no empty line.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        reader.read(text.substr(start, end - start));
        start = end + 1;
    }
    return std::move(reader.report);
}

std::optional<StepPosition> solvingLinePosition(std::string_view line) {
    if (!contains(line, "Solving:")) {
        return std::nullopt;
    }
    const auto period = integerAfter(line, "Stress period:");
    const auto step = integerAfter(line, "Time step:");
    // A zero or negative period or step is refused, just like a missing one.
    if (!period || !step || *period <= 0 || *step <= 0) {
        return std::nullopt;
    }
    return StepPosition{*period, *step};
}

void addReportedStep(ListFileReport& report, StepPosition position) {
    const auto before = [](const StepSummary& summary, StepPosition p) {
        return summary.period < p.period || (summary.period == p.period && summary.step < p.step);
    };
    // lower_bound expects report.steps to be sorted already by period, then step. With (1,1) and
    // (1,3) present, adding (1,2) inserts it between them, and adding (1,3) changes nothing.
    const auto at = std::lower_bound(report.steps.begin(), report.steps.end(), position, before);
    if (at != report.steps.end() && at->period == position.period && at->step == position.step) {
        return;
    }
    report.steps.insert(
        at, StepSummary{position.period, position.step, std::nullopt, std::nullopt, true});
}

std::filesystem::path listFilePathOf(const ModelState& state) {
    return std::filesystem::path(state.postDirectory) / (state.projectName + ".lst");
}

} // namespace veldra
