// A small model whose grids are in feet and whose times are in years, entered through the
// pages, run with veldra-flow and transferred back: the heads must come back in feet, inside
// the model. Unconverted starting heads (400 ft taken as 400 m over a top of 128 m) or grids
// left in meters both put them outside.

#include "support/esri_grid.h"
#include "support/gui/dialog_answers.h"
#include "support/gui/engine_on_path.h"
#include "support/gui/gui_test_support.h"
#include "support/gui/page_driver.h"
#include "support/temp_dir.h"

#include "input/get_grid.h"
#include "results/transfer2gis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace veldra::test;

constexpr int kRows = 8;
constexpr int kColumns = 12;
// Elevations in feet: the model top, then the bottom of each of the three layers.
constexpr double kTop = 420;
constexpr double kBottoms[] = {380, 300, 200};
// Constant heads in feet on the west and east edges; the starting head inside.
constexpr double kWestHead = 410;
constexpr double kEastHead = 390;
constexpr double kStartingHead = 400;

// A grid of the model's size whose cell (row, column) holds value(row, column).
std::string gridOf(const std::function<double(int, int)>& value) {
    std::string values;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            values += std::to_string(value(row, column)) + " ";
        }
        values += "\n";
    }
    return esriGrid(kRows, kColumns, values);
}

bool onWestEdge(int column) {
    return column == 0;
}
bool onEastEdge(int column) {
    return column == kColumns - 1;
}

class FeetModelEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        project = work.path() / "feet";
        surfaces.push_back(work.write("top.asc", gridOf([](int, int) { return kTop; })));
        for (std::size_t layer = 0; layer < 3; ++layer) {
            const double bottom = kBottoms[layer];
            surfaces.push_back(work.write("bottom" + std::to_string(layer + 1) + ".asc",
                                          gridOf([bottom](int, int) { return bottom; })));
        }
        ibound = work.write("ibound.asc", gridOf([](int, int column) {
                                return onWestEdge(column) || onEastEdge(column) ? -1 : 1;
                            }));
        heads = work.write("heads.asc", gridOf([](int, int column) {
                               return onWestEdge(column)   ? kWestHead
                                      : onEastEdge(column) ? kEastHead
                                                           : kStartingHead;
                           }));
        // Map coordinates of cell centres (corner 0,0, cells of 100): row 4, column 6.
        wells = work.write("wells.txt", "650 350 3 -300\n");
    }

    void enterModel() {
        frame->newProjectChooser = [this](const wxString&) {
            return std::optional<std::string>(project.string());
        };
        chooseMenu(frame.get(), "File", "New Project");

        const DiscretizationPage discretization(frame.get());
        for (const std::string& surface : surfaces) {
            discretization.insertSurface(surface);
        }
        discretization.insertPeriod("1", "1", "Ss");
        discretization.insertPeriod("10", "2", "Tr");
        discretization.chooseLengthUnit("feet");
        discretization.chooseTimeUnit("years");
        EXPECT_EQ(discretization.saveToModflow(), messages({"Modflow file exported"}));

        // Layer 1 convertible, layers 2 and 3 confined; K in m/s, Ss in 1/m.
        using Parameters = ParametersPage::Names;
        const ParametersPage parameters(frame.get());
        parameters.insert(Parameters::horizontalConductivity, {"1e-4", "", "1"});
        parameters.insert(Parameters::horizontalConductivity, {"1e-6", "", "0"});
        parameters.insert(Parameters::horizontalConductivity, {"5e-4", "", "0"});
        for (const char* k : {"1e-5", "1e-7", "5e-5"}) {
            parameters.insert(Parameters::verticalConductivity, {k, "", ""});
        }
        for (int layer = 0; layer < 3; ++layer) {
            parameters.insert(Parameters::specificStorage, {"1e-5", "", ""});
        }
        for (const char* sy : {"0.2", "0.05", "0.1"}) {
            parameters.insert(Parameters::specificYield, {sy, "", ""});
        }
        parameters.chooseOption(Parameters::harmonicMean);
        parameters.chooseOption(Parameters::verticalValues);
        EXPECT_EQ(parameters.saveToModflow(), messages({"Modflow file exported"}));

        const BoundaryConditionsPage boundaryConditions(frame.get());
        for (int layer = 0; layer < 3; ++layer) {
            boundaryConditions.insertBoundaryGrid(ibound);
            boundaryConditions.insertInitialHeads(heads);
        }
        EXPECT_EQ(boundaryConditions.saveToModflow(), messages({"Modflow file exported"}));

        const RechargeWellsPage rechargeWells(frame.get());
        rechargeWells.insertRecharge({"150", "", ""});
        rechargeWells.insertRecharge({"100", "", ""});
        rechargeWells.chooseRechargeUnit("mm/a");
        for (int period = 0; period < 2; ++period) {
            rechargeWells.insertWellList(wells);
        }
        rechargeWells.chooseDischargeUnit(wxString::FromUTF8("m\u00b3/d"));
        EXPECT_EQ(rechargeWells.saveToModflow(), messages({"All files exported"}));

        // The heads of every layer at the end of the transient period.
        const OutputControlPage outputControl(frame.get());
        outputControl.addSavedPeriods({2});
        outputControl.saveAllLayers();
        EXPECT_EQ(outputControl.saveToModflow(), messages({".oc file exported"}));
    }

    void runModel() {
        const ProofExportPage proofExport(frame.get());
        proofExport.typeSolverSettings({"100", "30", "0.0001", "0.001"});
        TempDir engineDirectory;
        EngineOnPath engine(engineDirectory.path());
        const wxString report = proofExport.saveAndRun();
        EXPECT_TRUE(report.Contains("The run ended normally")) << report;
    }

    // One saved period of three layers: one summary of the three grids, in feet.
    void transfer() {
        EXPECT_TRUE(ProofExportPage(frame.get()).transferToGis().StartsWith("Wrote 3 grids"));
    }

    TempDir work;
    fs::path project;
    std::vector<std::string> surfaces;
    std::string ibound;
    std::string heads;
    std::string wells;
    FrameHolder frame;
};

// Half a unit of the fourth significant digit: what the head file's G11.4 and the grid's four
// digits may each round away.
double roundingOf(double value) {
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 3);
}

TEST_F(FeetModelEndToEnd, HeadsComeBackInFeetInsideTheModel) {
    enterModel();
    runModel();
    ASSERT_TRUE(fs::is_regular_file(project / "mf_pre" / "fort.45"));
    transfer();

    for (int layer = 0; layer < 3; ++layer) {
        const fs::path path = project / "exchange" / ("mfP0L" + std::to_string(layer) + ".asc");
        SCOPED_TRACE(path.string());
        getGRID grid;
        ASSERT_TRUE(grid.readFile(path.string())) << grid.error;
        ASSERT_EQ(grid.points.size(), static_cast<std::size_t>(kRows * kColumns));
        int wet = 0;
        for (std::size_t cell = 0; cell < grid.points.size(); ++cell) {
            const double head = grid.points[cell];
            if (head == transferResults::kNoDataValue) {
                continue;
            }
            ++wet;
            // Two roundings to four digits: in meters by MODFLOW, in feet by the transfer.
            const double slack = 2 * roundingOf(head) / 0.3048;
            EXPECT_GE(head, kBottoms[2] - slack) << "cell " << cell;
            EXPECT_LE(head, kTop + slack) << "cell " << cell;
            const auto column = static_cast<int>(cell % kColumns);
            if (onWestEdge(column)) {
                EXPECT_NEAR(head, kWestHead, slack) << "constant head, cell " << cell;
            } else if (onEastEdge(column)) {
                EXPECT_NEAR(head, kEastHead, slack) << "constant head, cell " << cell;
            }
        }
        EXPECT_GT(wet, 0);
    }
}

} // namespace
