/*
 * Builds the listing text in one string: the header, then the model's settings, then for each time
 * step the solver summary and the volumetric budget. Every line ends in a newline: appendLine adds
 * one, and budget lines carry their own. Budget numbers use budgetNumber, which switches between
 * fixed and exponent notation by magnitude. Nothing here writes to a file; text_ only grows.
 */
#include "engine/output/list_file.h"

#include <cmath>
#include <cstdio>

namespace veldra::engine {

namespace {

std::string format(const char* pattern, auto... values) {
    // Output past 511 characters is cut off by snprintf.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, values...);
    return buffer;
}

std::string budgetLine(const char* label, double volume, double rate) {
    // The same label appears twice on each line, with the cumulative volume on the left and this
    // step's rate on the right.
    return format("%20s =%17s%22s =%17s\n", label, budgetNumber(volume).c_str(), label,
                  budgetNumber(rate).c_str());
}

} // namespace

std::string budgetNumber(double value) {
    const double magnitude = std::fabs(value);
    // Zero and magnitudes from 0.1 up to just under 9.99999e11 print with four decimals, so
    // 12.3456 gives "12.3456". Anything else uses an exponent, so 0.05 gives "5.0000E-02".
    if (value == 0.0 || (magnitude >= 0.1 && magnitude < 9.99999e11)) {
        return format("%.4f", value);
    }
    return format("%.4E", value);
}

void ListFile::appendLine(const std::string& line) {
    text_ += line;
    text_ += '\n';
}

void ListFile::appendHeader(const std::string& nameFile) {
    appendLine("                                  VELDRA-FLOW");
    appendLine("      FINITE-DIFFERENCE GROUNDWATER FLOW ENGINE FOR MODFLOW-2005 INPUT");
    appendLine("");
    appendLine(" NAME FILE: " + nameFile);
    appendLine("");
}

void ListFile::appendSettings(const Model& model) {
    const DisInput& dis = model.dis;
    appendLine(format(" %d LAYERS %10d ROWS %10d COLUMNS", dis.nlay, dis.nrow, dis.ncol));
    appendLine(format(" %d STRESS PERIOD(S) IN SIMULATION", dis.nper));
    appendLine(format(" TIME UNIT (ITMUNI) %d, LENGTH UNIT (LENUNI) %d", dis.itmuni, dis.lenuni));
    // The LPF arrays and laycbd are read at each index k below nlay, so each of them must hold at
    // least nlay entries.
    for (int k = 0; k < dis.nlay; ++k) {
        const auto layer = static_cast<std::size_t>(k);
        appendLine(format(" LAYER %4d: LAYTYP %3d  LAYAVG %2d  CHANI %12.5g  LAYVKA %2d  "
                          "LAYCBD %2d",
                          k + 1, model.lpf.laytyp[layer], model.lpf.layavg[layer],
                          model.lpf.chani[layer], model.lpf.layvka[layer], dis.laycbd[layer]));
    }
    // The periods vector must hold at least nper entries.
    for (int p = 0; p < dis.nper; ++p) {
        const StressPeriod& period = dis.periods[static_cast<std::size_t>(p)];
        appendLine(
            format(" STRESS PERIOD %4d: LENGTH %15.6G  TIME STEPS %6d  MULTIPLIER %10.4f  %s",
                   p + 1, period.length, period.steps, period.multiplier,
                   period.steady ? "STEADY-STATE" : "TRANSIENT"));
    }
    appendLine(format(" HNOFLO %15.6G   HDRY %15.6G", model.bas.hnoflo, model.lpf.hdry));
    appendLine(format(" MXITER %d  ITER1 %d  HCLOSE %12.4E  RCLOSE %12.4E  DAMPPCG %g",
                      model.pcg.mxiter, model.pcg.iter1, model.pcg.hclose, model.pcg.rclose,
                      model.pcg.damp));
    appendLine("");
}

void ListFile::appendStep(const StepResult& step) {
    for (const DryCell& cell : step.dried) {
        // Layer, row and column are printed one-based.
        appendLine(format(" CELL CONVERSION: DRY(LAYER %d, ROW %d, COLUMN %d) IN ITERATION %d",
                          cell.layer + 1, cell.row + 1, cell.col + 1, cell.iteration));
    }
    appendLine(format(" %d OUTER ITERATIONS (%d LINEAR SOLVER ITERATIONS) FOR TIME STEP %d IN "
                      "STRESS PERIOD %d",
                      step.iterations, step.linearIterations, step.step, step.period));
    appendLine(format(" MAXIMUM HEAD CHANGE %12.4E   MAXIMUM RESIDUAL %12.4E", step.maxHeadChange,
                      step.maxResidual));
    // This line appears only when at least one outer iteration stopped at the inner limit.
    if (step.innerLimitReached > 0) {
        appendLine(format(" THE LINEAR SOLVER STOPPED AT ITS LIMIT OF %d ITERATIONS WITHOUT "
                          "MEETING HCLOSE AND RCLOSE IN %d OUTER ITERATION(S)",
                          step.innerLimit, step.innerLimitReached));
    }
    // A reported failure replaces the nonconvergence message, so a failed step prints only one of
    // the two lines.
    if (!step.failure.empty()) {
        appendLine(format(" SOLVER FAILURE IN TIME STEP %d OF STRESS PERIOD %d: ", step.step,
                          step.period) +
                   step.failure);
    } else if (!step.converged) {
        appendLine(format(" FAILURE TO MEET SOLVER CONVERGENCE CRITERIA IN TIME STEP %d OF "
                          "STRESS PERIOD %d",
                          step.step, step.period));
    }
    appendLine("");
}

void ListFile::appendBudget(const StepResult& step) {
    const VolumetricBudget& b = step.budget;
    appendLine(format("  VOLUMETRIC BUDGET FOR ENTIRE MODEL AT END OF TIME STEP%5d, STRESS "
                      "PERIOD%4d",
                      step.step, step.period));
    appendLine("  " + std::string(78, '-'));
    appendLine("");
    appendLine("     CUMULATIVE VOLUMES      L**3       RATES FOR THIS TIME STEP      L**3/T");
    appendLine("     ------------------                 ------------------------");
    appendLine("");
    appendLine("           IN:                                      IN:");
    appendLine("           ---                                      ---");
    // budgetLine already ends in a newline, so it is added to text_ directly, not through
    // appendLine.
    for (const BudgetRow& row : b.rows()) {
        text_ += budgetLine(row.name.c_str(), row.volumeIn, row.rateIn);
    }
    const VolumetricBudget::Totals total = b.totals();
    appendLine("");
    text_ += budgetLine("TOTAL IN", total.volumeIn, total.rateIn);
    appendLine("");
    appendLine("          OUT:                                     OUT:");
    appendLine("          ----                                     ----");
    // The OUT side walks the same rows in the same order as the IN side, so the two lists line up.
    for (const BudgetRow& row : b.rows()) {
        text_ += budgetLine(row.name.c_str(), row.volumeOut, row.rateOut);
    }
    appendLine("");
    text_ += budgetLine("TOTAL OUT", total.volumeOut, total.rateOut);
    appendLine("");
    // A positive difference means more came in than went out, for both the volumes and the rates.
    text_ += budgetLine("IN - OUT", total.volumeIn - total.volumeOut, total.rateIn - total.rateOut);
    appendLine("");
    // The two discrepancies use the same function, one on the cumulative totals and one on this
    // step's rates.
    appendLine(format("%20s =%15.2f%24s =%15.2f", "PERCENT DISCREPANCY",
                      VolumetricBudget::percentDiscrepancy(total.volumeIn, total.volumeOut),
                      "PERCENT DISCREPANCY",
                      VolumetricBudget::percentDiscrepancy(total.rateIn, total.rateOut)));
    appendLine("");
    appendLine(format(" TIME STEP LENGTH %15.6G   STRESS PERIOD TIME %15.6G   TOTAL TIME %15.6G",
                      step.stepLength, step.periodTime, step.totalTime));
    appendLine("");
}

} // namespace veldra::engine
