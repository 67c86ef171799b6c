/*
 * Drives the pages of the main window in a fixed order, each through a page driver built on the
 * same frame, and ends by typing the solver fields on the export page. Each page except the last
 * is saved with saveToModflow(), and the messages it returns are compared with that page's single
 * expected confirmation. The comparisons are EXPECT checks, so a wrong message is recorded but the
 * later pages still run. Input files are given as bare names and joined to `inputs` to form full
 * paths.
 */
#include "support/gui/demo_recipe.h"

#include "support/gui/dialog_answers.h"
#include "support/gui/page_driver.h"

#include <gtest/gtest.h>

namespace veldra::test {

void enterDemoRecipe(gui2Frm* frame, const std::filesystem::path& inputs) {
    // The lambda captures `inputs` by reference, which is fine because the lambda is used only
    // inside this call.
    const auto input = [&inputs](const char* name) { return (inputs / name).string(); };

    const DiscretizationPage discretization(frame);
    // The surfaces are inserted in the order listed, top first.
    for (const char* surface : {"top.asc", "bottom1.asc", "bottom2.asc"}) {
        discretization.insertSurface(input(surface));
    }
    discretization.insertPeriod("1", "1", "Ss");
    discretization.insertPeriod("30", "5", "Tr");
    discretization.chooseLengthUnit("meters");
    discretization.chooseTimeUnit("days");
    EXPECT_EQ(discretization.saveToModflow(), messages({"Modflow file exported"}));

    using Parameters = ParametersPage::Names;
    const ParametersPage parameters(frame);
    // Each braced list reads as constant, file and layer type: this first layer takes its values
    // from a file and layer type "1", and the second takes a constant and layer type "0".
    parameters.insert(Parameters::horizontalConductivity, {"", input("hk1.asc"), "1"});
    parameters.insert(Parameters::horizontalConductivity, {"2.5e-4", "", "0"});
    // The remaining parameters leave the layer type empty.
    parameters.insert(Parameters::verticalConductivity, {"1e-5", "", ""});
    parameters.insert(Parameters::verticalConductivity, {"2.5e-5", "", ""});
    parameters.insert(Parameters::specificStorage, {"1e-5", "", ""});
    parameters.insert(Parameters::specificStorage, {"1e-5", "", ""});
    parameters.insert(Parameters::specificYield, {"0.15", "", ""});
    parameters.insert(Parameters::specificYield, {"0.1", "", ""});
    parameters.chooseOption(Parameters::harmonicMean);
    parameters.chooseOption(Parameters::verticalValues);
    EXPECT_EQ(parameters.saveToModflow(), messages({"Modflow file exported"}));

    const BoundaryConditionsPage boundaryConditions(frame);
    // Two layers, one per bottom surface, and each gets the same two grids.
    for (int layer = 0; layer < 2; ++layer) {
        boundaryConditions.insertBoundaryGrid(input("ibound.asc"));
        boundaryConditions.insertInitialHeads(input("heads0.asc"));
    }
    EXPECT_EQ(boundaryConditions.saveToModflow(), messages({"Modflow file exported"}));

    const RechargeWellsPage rechargeWells(frame);
    rechargeWells.insertRecharge({"", input("recharge1.asc"), ""});
    rechargeWells.insertRecharge({"150", "", ""});
    rechargeWells.chooseRechargeUnit("mm/a");
    for (const char* wells : {"wells1.txt", "wells2.txt"}) {
        rechargeWells.insertWellList(input(wells));
    }
    // The unit is built from UTF-8 so that the superscript three matches the choice's label
    // whatever the source encoding.
    rechargeWells.chooseDischargeUnit(wxString::FromUTF8("m\u00b3/d"));
    // This page confirms with a different message from the earlier pages.
    EXPECT_EQ(rechargeWells.saveToModflow(), messages({"All files exported"}));

    const OutputControlPage outputControl(frame);
    outputControl.saveAllPeriods();
    outputControl.saveAllLayers();
    EXPECT_EQ(outputControl.saveToModflow(), messages({".oc file exported"}));

    // The driver is a temporary; no save is pressed here.
    ProofExportPage(frame).typeSolverSettings({"100", "30", "0.0001", "0.001"});
}

} // namespace veldra::test
