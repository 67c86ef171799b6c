// Binary heads, drawdowns and cell-by-cell budget files, checked on the reference models against
// MODFLOW's formatted heads, the list file's budget and the balance of every cell.
#include "engine/binary_files.h"
#include "engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Replaces the field `index` (zero-based) of the first line of an input file.
void setFirstLineField(const CaseCopy& model, const std::string& file, std::size_t index,
                       const std::string& value) {
    std::string text = model.read(model.pre() / file);
    const std::size_t end = text.find('\n');
    std::istringstream line(text.substr(0, end));
    std::vector<std::string> fields;
    for (std::string field; line >> field;) {
        fields.push_back(field);
    }
    fields.at(index) = value;
    std::string first;
    for (const auto& field : fields) {
        first += field + " ";
    }
    model.write(model.pre() / file, first + text.substr(end));
}

// The OC blocks of a model ("PERIOD p STEP s" and what follows) without its first block.
std::string ocBlocks(const CaseCopy& model) {
    const std::string oc = model.read(model.pre() / "model.oc");
    return oc.substr(oc.find("PERIOD"));
}

// LPF, WEL and RCH save their flows on unit 50; the name file lists binary units 46 (heads) and
// 50 (budget) and a formatted unit 47 (drawdowns).
void saveFlows(const CaseCopy& model) {
    setFirstLineField(model, "model.lpf", 0, "50");
    setFirstLineField(model, "model.wel", 1, "50");
    setFirstLineField(model, "model.rch", 1, "50");
    model.replaceIn("model.nam", "OC 33 model.oc",
                    "OC 33 model.oc\nDATA(BINARY) 46 heads.hds\nDATA(BINARY) 50 budget.cbc\n"
                    "DATA 47 drawdown.txt\nDATA(BINARY) 48 drawdown.bin");
}

struct TimeStep {
    int period = 0, step = 0; // one-based
    bool transient = false;
};

// Every time step of a model, from the stress periods at the end of its DIS file.
std::vector<TimeStep> timeSteps(const CaseCopy& model) {
    const auto text = lines(model.read(model.pre() / "model.dis"));
    std::istringstream first(text.at(0));
    int nlay = 0, nrow = 0, ncol = 0, nper = 0;
    first >> nlay >> nrow >> ncol >> nper;
    std::vector<TimeStep> steps;
    for (int p = 0; p < nper; ++p) {
        std::istringstream line(text.at(text.size() - static_cast<std::size_t>(nper - p)));
        double length = 0.0, multiplier = 0.0;
        int count = 0;
        std::string kind;
        line >> length >> count >> multiplier >> kind;
        for (int s = 1; s <= count; ++s) {
            steps.push_back({p + 1, s, kind == "Tr" || kind == "TR" || kind == "tr"});
        }
    }
    return steps;
}

// An OC block saving heads and budget at every time step.
std::string everyStep(const CaseCopy& model, const std::string& what) {
    std::string blocks;
    for (const TimeStep& step : timeSteps(model)) {
        blocks += "PERIOD " + std::to_string(step.period) + " STEP " + std::to_string(step.step) +
                  "\n" + what + "PRINT BUDGET\n";
    }
    return blocks;
}

// The formatted head file's arrays as numbers (fixed 11-character fields).
std::vector<float> formattedValues(const std::string& text) {
    std::vector<float> values;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        for (std::size_t at = 0; at + 11 <= line.size(); at += 11) {
            values.push_back(std::stof(line.substr(at, 11)));
        }
    }
    return values;
}

class BinaryHeads : public testing::TestWithParam<std::string> {};

// Without a format, heads go to the DATA(BINARY) unit as MODFLOW's records, one per saved layer
// in the order the formatted file has its arrays; the values agree with MODFLOW's formatted ones
// to their fourth digit and HNOFLO and HDRY are exact.
TEST_P(BinaryHeads, RecordsHoldTheArraysOfTheFormattedFile) {
    CaseCopy model(GetParam());
    saveFlows(model);
    model.write(model.pre() / "model.oc", "HEAD SAVE UNIT 46\n" + ocBlocks(model));
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(model.pre() / "fort.45"));

    const auto records = readHeadRecords(model.read(model.pre() / "heads.hds"));
    const auto expected = formattedValues(model.read(model.reference() / "expected-fort.45"));
    ASSERT_FALSE(records.empty());
    const std::size_t layerCells = records[0].values.size();
    ASSERT_EQ(records.size() * layerCells, expected.size());
    float lastTime = 0.0F;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const HeadRecord& record = records[r];
        EXPECT_EQ(record.text, "            HEAD");
        EXPECT_EQ(static_cast<std::size_t>(record.ncol) * record.nrow, layerCells);
        EXPECT_GE(record.totalTime, lastTime) << record.describe();
        EXPECT_LE(record.periodTime, record.totalTime) << record.describe();
        lastTime = record.totalTime;
        for (std::size_t n = 0; n < layerCells; ++n) {
            const float e = expected[r * layerCells + n];
            const float a = record.values[n];
            if (std::fabs(e) >= 1e19F || e == -9999.0F) {
                ASSERT_EQ(a, e) << record.describe() << " cell " << n + 1;
            } else {
                ASSERT_NEAR(
                    a, e,
                    std::max(1e-3,
                             1.0001 * std::pow(10.0, std::floor(std::log10(std::fabs(e))) - 3.0)))
                    << record.describe() << " cell " << n + 1;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EngineCases, BinaryHeads,
                         testing::Values("c03_transient_confined", "c05_inactive_and_dry",
                                         "c07_mass_drying"),
                         [](const auto& info) { return info.param; });

// The heads of a c03 run with two layers saved per step: steps, periods, layers and times.
TEST(BinaryHeadsHeader, NamesStepPeriodLayerAndTimes) {
    CaseCopy model("c03_transient_confined");
    saveFlows(model);
    model.write(model.pre() / "model.oc",
                "HEAD SAVE UNIT 46\nPERIOD 2 STEP 1\nSAVE HEAD 2\nPERIOD 3 STEP 6\nSAVE HEAD\n");
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto records = readHeadRecords(model.read(model.pre() / "heads.hds"));
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].step, 1);
    EXPECT_EQ(records[0].period, 2);
    EXPECT_EQ(records[0].layer, 2);
    EXPECT_EQ(records[1].layer, 1);
    EXPECT_EQ(records[2].layer, 2);
    EXPECT_EQ(records[2].step, 6);
    EXPECT_EQ(records[2].period, 3);
    EXPECT_EQ(records[0].ncol, 24);
    EXPECT_EQ(records[0].nrow, 20);
    EXPECT_LT(records[0].periodTime, records[2].periodTime);
    EXPECT_LT(records[0].totalTime, records[2].totalTime);
}

// Heads saved without a format need a binary unit.
TEST(BinaryHeadsHeader, AFormattedDataUnitWithoutAFormatIsAnInputError) {
    CaseCopy model("c01_confined_one_layer");
    saveFlows(model);
    model.write(model.pre() / "model.oc", "HEAD SAVE UNIT 47\n" + ocBlocks(model));
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("model.nam"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("DATA(BINARY)"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("unit 47"), std::string::npos) << run.err;
}

// A run of `caseName` that saves heads (formatted, unit 45) and the budget at every step.
struct BudgetRun {
    ProcessResult run;
    std::vector<BudgetRecord> records;
    std::string list;
    std::vector<TimeStep> steps;
};

BudgetRun runSavingBudget(const std::string& caseName, bool compact, const std::string& solver = "",
                          int processes = 1) {
    CaseCopy model(caseName);
    saveFlows(model);
    model.write(model.pre() / "model.oc", std::string(compact ? "COMPACT BUDGET\n" : "") +
                                              "HEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n" +
                                              everyStep(model, "SAVE HEAD\nSAVE BUDGET\n"));
    BudgetRun result;
    result.steps = timeSteps(model);
    result.run = runVeldraFlow(model.pre(), "model.nam", solver, processes);
    if (result.run.exitStatus == 0) {
        const std::string bytes = model.read(model.pre() / "budget.cbc");
        result.records = readBudgetRecords(bytes);
        result.list = model.read(model.post() / "model.lst");
    }
    return result;
}

// MODFLOW's terms of a time step, in its order, with their compact methods: storage only in
// transient periods, the lower face only with several layers, wells also when a period has
// none (NLIST 0).
std::vector<std::pair<std::string, int>> expectedTerms(bool transient, bool layers) {
    std::vector<std::pair<std::string, int>> terms;
    if (transient) {
        terms.emplace_back("         STORAGE", 1);
    }
    terms.emplace_back("   CONSTANT HEAD", 2);
    terms.emplace_back("FLOW RIGHT FACE ", 1);
    terms.emplace_back("FLOW FRONT FACE ", 1);
    if (layers) {
        terms.emplace_back("FLOW LOWER FACE ", 1);
    }
    terms.emplace_back("           WELLS", 5);
    terms.emplace_back("        RECHARGE", 3);
    return terms;
}

std::string trimmedText(const std::string& text) {
    return text.substr(text.find_first_not_of(' '),
                       text.find_last_not_of(' ') - text.find_first_not_of(' ') + 1);
}

// The largest imbalance of a variable-head cell in one step's records, relative to the largest
// flow across a face: inflow over the faces from the west, north and above, out over the east,
// south and lower faces, plus storage, wells and recharge. Constant-head cells are left out.
double largestCellImbalance(const std::vector<const BudgetRecord*>& step) {
    const BudgetRecord& first = *step.front();
    const std::size_t ncol = static_cast<std::size_t>(first.ncol);
    const std::size_t layerCells = ncol * static_cast<std::size_t>(first.nrow);
    const std::size_t cells = layerCells * static_cast<std::size_t>(std::abs(first.nlay));
    std::vector<double> balance(cells, 0.0);
    std::vector<bool> constantHead(cells, false);
    double largestFace = 0.0;
    for (const BudgetRecord* record : step) {
        const std::vector<float> flows = record->cellFlows();
        const std::string text = trimmedText(record->text);
        std::size_t offset = 0;
        if (text == "FLOW RIGHT FACE") {
            offset = 1;
        } else if (text == "FLOW FRONT FACE") {
            offset = ncol;
        } else if (text == "FLOW LOWER FACE") {
            offset = layerCells;
        }
        for (std::size_t c = 0; c < cells; ++c) {
            if (text == "CONSTANT HEAD") {
                constantHead[c] =
                    constantHead[c] || std::find(record->cells.begin(), record->cells.end(),
                                                 static_cast<int>(c + 1)) != record->cells.end();
            } else if (offset != 0) {
                balance[c] -= flows[c];
                if (c + offset < cells) {
                    balance[c + offset] += flows[c];
                }
                largestFace = std::max(largestFace, std::fabs(static_cast<double>(flows[c])));
            } else {
                balance[c] += flows[c];
            }
        }
    }
    double largest = 0.0;
    for (std::size_t c = 0; c < cells; ++c) {
        if (!constantHead[c]) {
            largest = std::max(largest, std::fabs(balance[c]));
        }
    }
    return largestFace > 0.0 ? largest / largestFace : largest;
}

// How closely a rate agrees with the list file, which prints rates to four or five digits.
double listPrecision(double rate, double total) {
    return std::max(1e-4 * total, 5e-4 * std::fabs(rate));
}

class CellByCellBudget : public testing::TestWithParam<std::string> {};

// The compact file has MODFLOW's terms in its order and methods at every step, each full record
// holds the same flows as its compact one, every variable-head cell balances, and the last
// step's terms add up to the list file's budget.
TEST_P(CellByCellBudget, CompactAndFullFilesHoldTheFlowsOfEveryStep) {
    const std::string caseName = GetParam();
    const BudgetRun compact = runSavingBudget(caseName, true);
    ASSERT_EQ(compact.run.exitStatus, 0) << compact.run.out << compact.run.err;
    const BudgetRun full = runSavingBudget(caseName, false);
    ASSERT_EQ(full.run.exitStatus, 0) << full.run.out << full.run.err;
    const bool layers = compact.records.at(0).nlay < -1;

    std::map<std::pair<int, int>, std::vector<const BudgetRecord*>> steps;
    for (const BudgetRecord& record : compact.records) {
        steps[{record.period, record.step}].push_back(&record);
    }
    ASSERT_EQ(steps.size(), compact.steps.size());
    std::size_t next = 0; // the full file's next record
    std::size_t index = 0;
    for (const auto& [when, records] : steps) {
        const TimeStep& step = compact.steps[index++];
        ASSERT_EQ(when, std::make_pair(step.period, step.step));
        const auto terms = expectedTerms(step.transient, layers);
        ASSERT_EQ(records.size(), terms.size()) << "period " << when.first;
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const BudgetRecord& record = *records[t];
            EXPECT_EQ(record.text, terms[t].first) << record.describe();
            EXPECT_EQ(record.method, terms[t].second) << record.describe();
            if (record.method == 5 && record.cells.empty()) {
                continue; // no full array for a list without entries
            }
            ASSERT_LT(next, full.records.size());
            const BudgetRecord& same = full.records[next++];
            EXPECT_EQ(same.text, record.text);
            EXPECT_EQ(same.nlay, -record.nlay);
            EXPECT_EQ(same.method, 0);
            EXPECT_EQ(same.cellFlows(), record.cellFlows()) << record.describe();
        }
        EXPECT_LT(largestCellImbalance(records), 1e-4)
            << "period " << when.first << " step " << when.second;
    }
    EXPECT_EQ(next, full.records.size());

    // The last step against the list file: IN and OUT of each term.
    const auto rates = lastBudgetRates(compact.list);
    const double total = rates.at("IN TOTAL IN");
    for (const BudgetRecord* record : steps.rbegin()->second) {
        const std::string text = trimmedText(record->text);
        if (text.rfind("FLOW", 0) == 0) {
            continue;
        }
        double in = 0.0, out = 0.0;
        for (const float flow : record->cellFlows()) {
            (flow > 0.0F ? in : out) += std::fabs(flow);
        }
        if (text == "CONSTANT HEAD") {
            // Listed per cell as its net flow: only IN - OUT is comparable.
            EXPECT_NEAR(in - out, rates.at("IN " + text) - rates.at("OUT " + text),
                        listPrecision(in - out, total));
            continue;
        }
        EXPECT_NEAR(in, rates.at("IN " + text), listPrecision(in, total)) << text;
        EXPECT_NEAR(out, rates.at("OUT " + text), listPrecision(out, total)) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(EngineCases, CellByCellBudget,
                         testing::Values("c01_confined_one_layer", "c03_transient_confined",
                                         "c04_transient_convertible", "c05_inactive_and_dry"),
                         [](const auto& info) { return info.param; });

// Two MPI processes: rank 0 writes the budget file, with the flows of every process's rows.
TEST(CellByCellBudgetTwoProcesses, FileAgreesWithOneProcess) {
    CaseCopy model("c04_transient_convertible");
    saveFlows(model);
    model.write(model.pre() / "model.oc",
                "COMPACT BUDGET\nHEAD SAVE FORMAT (10G11.4)\nHEAD SAVE UNIT 45\n" +
                    everyStep(model, "SAVE BUDGET\n"));
    const ProcessResult two = runVeldraFlow(model.pre(), "model.nam", "hypre", 2);
    ASSERT_EQ(two.exitStatus, 0) << two.out << two.err;
    CaseCopy single("c04_transient_convertible");
    saveFlows(single);
    single.write(single.pre() / "model.oc", model.read(model.pre() / "model.oc"));
    ASSERT_EQ(runVeldraFlow(single.pre(), "model.nam", "hypre", 1).exitStatus, 0);
    EXPECT_TRUE(budgetFilesAgree(model.read(model.pre() / "budget.cbc"),
                                 single.read(single.pre() / "budget.cbc")));
}

// The starting heads of layer `layer` (one-based) of c05, read from its BAS file: the
// INTERNAL arrays after the two IBOUND arrays, 16 values a row.
std::vector<float> startingHeads(const CaseCopy& model, int layer) {
    const auto text = lines(model.read(model.pre() / "model.ba6"));
    std::vector<float> values;
    int arrays = 0;
    for (const std::string& line : text) {
        if (line.rfind("INTERNAL", 0) == 0) {
            ++arrays;
            continue;
        }
        if (arrays == 2 + layer) {
            std::istringstream in(line);
            for (float value; in >> value;) {
                values.push_back(value);
            }
        }
    }
    return values;
}

// Drawdowns are the starting heads minus the heads, with HNOFLO and HDRY where cells are inactive
// or went dry; saved without a format as records named DRAWDOWN, with one as text (LABEL puts
// MODFLOW's header line before each array).
TEST(Drawdown, IsTheStartingHeadsMinusTheHeadsBinaryAndFormatted) {
    CaseCopy model("c05_inactive_and_dry");
    saveFlows(model);
    model.write(model.pre() / "model.oc",
                "HEAD SAVE UNIT 46\nDRAWDOWN SAVE UNIT 48\nPERIOD 1 STEP 1\nSAVE HEAD\n"
                "SAVE DRAWDOWN 2 1\n");
    ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto heads = readHeadRecords(model.read(model.pre() / "heads.hds"));
    const auto drawdowns = readHeadRecords(model.read(model.pre() / "drawdown.bin"));
    ASSERT_EQ(heads.size(), 2u);
    ASSERT_EQ(drawdowns.size(), 2u);
    int markers = 0;
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(drawdowns[k].text, "        DRAWDOWN");
        EXPECT_EQ(drawdowns[k].layer, static_cast<int>(k) + 1);
        const auto start = startingHeads(model, static_cast<int>(k) + 1);
        ASSERT_EQ(start.size(), heads[k].values.size());
        for (std::size_t n = 0; n < start.size(); ++n) {
            const float head = heads[k].values[n];
            const float drawdown = drawdowns[k].values[n];
            if (head == -9999.0F || head < -1e19F) {
                EXPECT_EQ(drawdown, head) << "layer " << k + 1 << " cell " << n + 1;
                ++markers;
            } else {
                EXPECT_NEAR(drawdown, start[n] - head, 1e-4)
                    << "layer " << k + 1 << " cell " << n + 1;
            }
        }
    }
    int expectedMarkers = 0;
    for (const float value : formattedValues(model.read(model.reference() / "expected-fort.45"))) {
        expectedMarkers += value == -9999.0F || value < -1e19F;
    }
    EXPECT_EQ(markers, expectedMarkers); // inactive and dry cells, as in MODFLOW's head file

    model.write(model.pre() / "model.oc",
                "DRAWDOWN SAVE FORMAT (10G11.4) LABEL\nDRAWDOWN SAVE UNIT 47\nPERIOD 1 STEP 1\n"
                "SAVE DRAWDOWN 2\n");
    run = runVeldraFlow(model.pre(), "model.nam");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const auto text = lines(model.read(model.pre() / "drawdown.txt"));
    ASSERT_EQ(text.size(), 1u + 16u * 2u); // the label, then 16 rows of two lines
    EXPECT_NE(text[0].find("        DRAWDOWN    16    16     2 (10G11.4)"), std::string::npos)
        << text[0];
    EXPECT_NEAR(std::stod(text[1].substr(0, 11)), drawdowns[1].values[0], 1e-3);
}

// The reference models that come with MODFLOW-2005's own binary files: the engine's compact
// budget (the model's OC saves it on unit 50) and, run again with heads saved without a format,
// its binary heads agree with MODFLOW's record for record.
void expectBinaryFilesAgreeWithModflow(const std::string& caseName, const std::string& solver,
                                       int processes) {
    CaseCopy model(caseName);
    ProcessResult run = runVeldraFlow(model.pre(), "model.nam", solver, processes);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(budgetFilesAgree(model.read(model.pre() / "model.cbc"),
                                 model.read(model.reference() / "expected-budget.cbc")));

    model.replaceIn("model.oc", "HEAD SAVE FORMAT (10G11.4)\n", "");
    model.replaceIn("model.nam", "OC 33 model.oc", "OC 33 model.oc\nDATA(BINARY) 45 heads.hds");
    run = runVeldraFlow(model.pre(), "model.nam", solver, processes);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_TRUE(headFilesAgree(model.read(model.pre() / "heads.hds"),
                               model.read(model.reference() / "expected-heads.hds")));
}

using ModflowCase = std::tuple<std::string, std::string>; // case, solver

class ModflowBinaryFiles : public testing::TestWithParam<ModflowCase> {};

TEST_P(ModflowBinaryFiles, HeadAndBudgetFilesAgreeRecordForRecord) {
    expectBinaryFilesAgreeWithModflow(std::get<0>(GetParam()), std::get<1>(GetParam()), 1);
}

// Two MPI processes: rank 0 writes both files, with the flows of the other process's rows.
TEST(ModflowBinaryFilesTwoProcesses, HeadAndBudgetFilesAgreeRecordForRecord) {
    expectBinaryFilesAgreeWithModflow("c09_ghb_evt_transient", "hypre", 2);
}

INSTANTIATE_TEST_SUITE_P(
    EngineCases, ModflowBinaryFiles,
    testing::Combine(testing::Values("c08_rivers_drains_chd", "c09_ghb_evt_transient"),
                     testing::Values("eigen", "hypre", "multigrid")),
    [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param); });

} // namespace
