// Runs veldra-flow on every reference model and compares the saved heads and the budget with
// what MODFLOW-2005 wrote for it.
#include "engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Head files are read by fixed 11-character fields: negative E-form values touch.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> result;
    for (std::size_t at = 0; at < line.size(); at += 11) {
        result.push_back(line.substr(at, 11));
    }
    return result;
}

bool isMarker(const std::string& field) {
    return field == " -9999.    " || field == "-0.2000E+21";
}

// One unit in the fourth significant digit of `value`.
double fourthDigitUnit(double value) {
    return std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 3.0);
}

void expectHeadsMatch(const std::string& actual, const std::string& expected) {
    const auto actualLines = lines(actual);
    const auto expectedLines = lines(expected);
    ASSERT_EQ(actualLines.size(), expectedLines.size());
    int mismatches = 0;
    for (std::size_t l = 0; l < expectedLines.size() && mismatches < 10; ++l) {
        const auto a = fields(actualLines[l]);
        const auto e = fields(expectedLines[l]);
        ASSERT_EQ(a.size(), e.size()) << "line " << l + 1;
        for (std::size_t f = 0; f < e.size(); ++f) {
            const std::string where =
                "line " + std::to_string(l + 1) + " field " + std::to_string(f + 1);
            if (isMarker(e[f]) || isMarker(a[f])) {
                EXPECT_EQ(a[f], e[f]) << where;
                mismatches += a[f] != e[f];
                continue;
            }
            const double av = std::stod(a[f]);
            const double ev = std::stod(e[f]);
            const bool close = ev == 0.0 ? std::fabs(av) < 1e-3
                                         : std::fabs(av - ev) <= 1.0001 * fourthDigitUnit(ev);
            EXPECT_TRUE(close) << where << ": '" << a[f] << "' against '" << e[f] << "'";
            mismatches += !close;
        }
    }
}

// Runs a reference model and compares heads and budget with MODFLOW-2005's.
void expectAgreesWithModflow(const std::string& name, const std::string& solver, int processes) {
    CaseCopy model(name);
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam", solver, processes);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(" Normal termination of simulation"), std::string::npos);
    EXPECT_NE(run.out.find(" Solving:  Stress period:     1    Time step:     1"),
              std::string::npos);
    EXPECT_TRUE(run.err.empty()) << run.err;

    expectHeadsMatch(model.read(model.pre() / "fort.45"),
                     model.read(model.reference() / "expected-fort.45"));

    const std::string list = model.read(model.post() / "model.lst");
    if (processes > 1) {
        EXPECT_NE(list.find(std::to_string(processes) + " MPI processes"), std::string::npos);
    }
    const auto actual = lastBudgetRates(list);
    const auto expected = lastBudgetRates(model.read(model.reference() / "expected-budget.txt"));
    const double total = expected.at("IN TOTAL IN");
    ASSERT_GT(total, 0.0);
    // The same rows as MODFLOW's, each within half a percent of the total inflow.
    for (const auto& [row, rate] : expected) {
        ASSERT_TRUE(actual.contains(row)) << row;
        if (row.find("PERCENT DISCREPANCY") == std::string::npos) {
            EXPECT_NEAR(actual.at(row), rate, 0.005 * total) << row;
        }
    }
    EXPECT_EQ(actual.size(), expected.size());
}

using CaseParam = std::tuple<std::string, std::string>; // case, solver

class ReferenceCase : public testing::TestWithParam<CaseParam> {};

TEST_P(ReferenceCase, HeadsAndBudgetAgreeWithModflow) {
    const auto& [name, solver] = GetParam();
    expectAgreesWithModflow(name, solver, 1);
}

// Two MPI processes, each with a block of rows, on steady models where cells go dry, on
// transient ones, and with rivers, drains, specified heads, general heads and ET. Only rank 0
// writes, so the output is the single process's.
class ReferenceCaseTwoProcesses : public testing::TestWithParam<std::string> {};

TEST_P(ReferenceCaseTwoProcesses, HeadsAndBudgetAgreeWithModflow) {
    expectAgreesWithModflow(GetParam(), "hypre", 2);
}

INSTANTIATE_TEST_SUITE_P(EngineCases, ReferenceCaseTwoProcesses,
                         testing::Values("c03_transient_confined", "c04_transient_convertible",
                                         "c05_inactive_and_dry", "c07_mass_drying",
                                         "c08_rivers_drains_chd", "c09_ghb_evt_transient"),
                         [](const auto& info) { return info.param; });

std::string caseName(const testing::TestParamInfo<CaseParam>& info) {
    return std::get<0>(info.param) + "_" + std::get<1>(info.param);
}

INSTANTIATE_TEST_SUITE_P(
    EngineCases, ReferenceCase,
    testing::Combine(testing::Values("c01_confined_one_layer", "c02_convertible_two_layers",
                                     "c03_transient_confined", "c04_transient_convertible",
                                     "c05_inactive_and_dry", "c06_feet_years", "c07_mass_drying",
                                     "c08_rivers_drains_chd", "c09_ghb_evt_transient",
                                     "c11_variable_spacing"),
                     testing::Values("eigen", "hypre", "multigrid")),
    caseName);

// The step numbers of every progress line match the stress periods' time steps.
TEST(ReferenceCaseProgress, OneProgressLinePerTimeStep) {
    CaseCopy model("c03_transient_confined");
    const ProcessResult run = runVeldraFlow(model.pre(), "model", "eigen");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::size_t count = 0;
    for (std::size_t at = run.out.find(" Solving:"); at != std::string::npos;
         at = run.out.find(" Solving:", at + 1)) {
        ++count;
    }
    EXPECT_EQ(count, 1u + 6u + 6u);
    EXPECT_NE(run.out.find("Stress period:     3    Time step:     6"), std::string::npos);
}

} // namespace
