// Input of the head-dependent boundary, specified-head and evapotranspiration packages, run
// through veldra-flow on c05 (2 layers of 16 x 16 cells, one steady period; layer 1, row 3,
// column 11 is inactive): each bad file ends the run before solving with a message naming the
// file, the line and the value; doubtful input MODFLOW-2005 accepts without a word runs as it
// does there, with a warning in the list file.
#include "engine/engine_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PackageInput {
    const char* name;
    const char* type; // name-file type; the file is model.<type in lower case>
    const char* text;
    const char* message;
};

const PackageInput badPackageInputs[] = {
    // Rivers: Layer Row Column Stage Cond Rbot.
    {"riverOutsideTheGrid", "RIV", "2 0\n1\n1 17 1 50 1 49\n",
     "model.riv, line 3: the river reach at layer 1, row 17, column 1 lies outside the grid"},
    {"riverInLayerThree", "RIV", "2 0\n1\n3 1 1 50 1 49\n",
     "model.riv, line 3: the river reach at layer 3, row 1, column 1 lies outside the grid"},
    {"riversBeyondMxact", "RIV", "1 0\n2\n1 2 2 50 1 49\n1 2 3 50 1 49\n",
     "model.riv, line 2: ITMP of stress period 1 is 2, more than MXACTR (1)"},
    {"riverWithoutRbot", "RIV", "2 0\n1\n1 2 2 50 1\n",
     "model.riv, line 3: too few values for a river reach (Layer Row Column Stage Cond Rbot) of "
     "stress period 1: expected 6, found 5"},
    {"riverStageNotANumber", "RIV", "2 0\n1\n1 2 2 high 1 49\n",
     "model.riv, line 3: 'high' is not a number (Stage)"},
    {"riverRowNotAnInteger", "RIV", "2 0\n1\n1 2.5 2 50 1 49\n",
     "model.riv, line 3: '2.5' is not an integer (Row)"},
    {"riverNegativeConductance", "RIV", "2 0\n1\n1 2 2 50 -3 49\n",
     "model.riv, line 3: the river reach at layer 1, row 2, column 2 has a negative Cond (-3)"},
    {"riverAuxValueMissing", "RIV", "2 0 AUX IFACE\n1\n1 2 2 50 1 49\n",
     "model.riv, line 3: too few values for a river reach (Layer Row Column Stage Cond Rbot "
     "IFACE)"},
    {"riverParameters", "RIV", "PARAMETER 1 4\n2 0\n",
     "model.riv, line 1: RIV parameters are not supported (NPRIV 1)"},
    {"riverListEndsEarly", "RIV", "2 0\n2\n1 2 2 50 1 49\n",
     "model.riv, line 3: unexpected end of file while reading a river reach"},
    // Drains: Layer Row Column Elevation Cond.
    {"drainOutsideTheGrid", "DRN", "2 0\n1\n1 1 17 50 1\n",
     "model.drn, line 3: the drain at layer 1, row 1, column 17 lies outside the grid"},
    {"drainsBeyondMxact", "DRN", "0 0\n1\n1 2 2 50 1\n",
     "model.drn, line 2: ITMP of stress period 1 is 1, more than MXACTD (0)"},
    {"drainWithoutConductance", "DRN", "2 0\n1\n1 2 2 50\n",
     "model.drn, line 3: too few values for a drain (Layer Row Column Elevation Cond)"},
    {"drainNegativeConductance", "DRN", "2 0\n1\n1 2 2 50 -0.5\n",
     "model.drn, line 3: the drain at layer 1, row 2, column 2 has a negative Cond (-0.5)"},
    {"drainItmpNotANumber", "DRN", "2 0\nall\n",
     "model.drn, line 2: 'all' is not an integer (ITMP)"},
    // General-head boundaries: Layer Row Column Bhead Cond.
    {"generalHeadOutsideTheGrid", "GHB", "2 0\n1\n1 0 1 50 1\n",
     "model.ghb, line 3: the general-head boundary at layer 1, row 0, column 1 lies outside"},
    {"generalHeadsBeyondMxact", "GHB", "1 0\n3\n",
     "model.ghb, line 2: ITMP of stress period 1 is 3, more than MXACTB (1)"},
    {"generalHeadNegativeConductance", "GHB", "2 0\n1\n1 2 2 50 -1e-3\n",
     "model.ghb, line 3: the general-head boundary at layer 1, row 2, column 2 has a negative "
     "Cond (-0.001)"},
    {"generalHeadBheadNotANumber", "GHB", "2 0\n1\n1 2 2 5O 1\n",
     "model.ghb, line 3: '5O' is not a number (Bhead)"},
    {"generalHeadMissingHeader", "GHB", "# only a comment\n",
     "model.ghb, line 1: unexpected end of file while reading MXACTB IGHBCB"},
    // Specified heads: Layer Row Column Shead Ehead (no IxxCB on the first line).
    {"specifiedHeadInInactiveCell", "CHD", "1\n1\n1 3 11 45 45\n",
     "model.chd, line 3: the specified-head cell at layer 1, row 3, column 11 has IBOUND 0"},
    {"specifiedHeadOutsideTheGrid", "CHD", "1\n1\n1 3 0 45 45\n",
     "model.chd, line 3: the specified-head cell at layer 1, row 3, column 0 lies outside"},
    {"specifiedHeadsBeyondMxact", "CHD", "1\n2\n",
     "model.chd, line 2: ITMP of stress period 1 is 2, more than MXACTC (1)"},
    {"specifiedHeadWithoutEhead", "CHD", "1\n1\n1 3 2 45\n",
     "model.chd, line 3: too few values for a specified-head cell (Layer Row Column Shead "
     "Ehead)"},
    {"specifiedHeadParameters", "CHD", "PARAMETER 2\n",
     "model.chd, line 1: CHD parameters are not supported (NPCHD 2)"},
    // Evapotranspiration: NEVTOP IEVTCB, then INSURF INEVTR INEXDP [INIEVT] and the arrays.
    {"evtOptionFour", "EVT", "4 0\n", "model.evt, line 1: NEVTOP is 4; it must be 1, 2 or 3"},
    {"evtLayerOutsideTheGrid", "EVT",
     "2 0\n1 1 1 1\nCONSTANT 50\nCONSTANT 1e-8\nCONSTANT 2\nCONSTANT 3\n",
     "model.evt, line 6: IEVT of stress period 1 names layer 3, outside 1 to 2"},
    {"evtSurfaceReusedInFirstPeriod", "EVT", "3 0\n-1 1 1\n",
     "model.evt, line 2: INSURF < 0 in the first stress period: there is no SURF to reuse"},
    {"evtMissingFlag", "EVT", "2 0\n1 1 1\n",
     "model.evt, line 2: too few values for INSURF INEVTR INEXDP INIEVT of stress period 1: "
     "expected 4, found 3"},
    {"evtRateNotANumber", "EVT", "1 0\n1 1 1\nCONSTANT 50\nCONSTANT fast\n", "model.evt, line 4"},
    {"evtParameters", "EVT", "PARAMETER 1\n",
     "model.evt, line 1: EVT parameters are not supported (NPEVT 1)"},
};

std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Adds the package to the model's name file and writes its file.
void addPackage(const CaseCopy& model, const std::string& type, const std::string& text) {
    const std::string file = "model." + lowerCase(type);
    model.write(model.pre() / "model.nam",
                model.read(model.pre() / "model.nam") + type + " 41 " + file + "\n");
    model.write(model.pre() / file, text);
}

class BadPackageInput : public testing::TestWithParam<PackageInput> {};

TEST_P(BadPackageInput, StopsBeforeSolvingNamingFileLineAndValue) {
    CaseCopy model("c05_inactive_and_dry");
    addPackage(model, GetParam().type, GetParam().text);
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("Solving"), std::string::npos);
    EXPECT_NE(model.read(model.post() / "model.lst").find(GetParam().message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Errors, BadPackageInput, testing::ValuesIn(badPackageInputs),
                         [](const auto& info) { return std::string(info.param.name); });

// Input MODFLOW-2005 takes without a word but that is likely a mistake: the run goes on as there,
// and the list file says what was found.
const PackageInput doubtfulPackageInputs[] = {
    {"specifiedHeadCellListedTwice", "CHD", "2\n2\n1 2 2 20 20\n1 2 2 25 25\n",
     " WARNING: model.chd: stress period 1 lists the cell at layer 1, row 2, column 2 more than "
     "once; its head is the sum of the entries' heads, as in MODFLOW-2005"},
    {"riverBottomAboveStage", "RIV", "1 0\n1\n1 2 2 40 1e-6 46\n",
     " WARNING: model.riv: stress period 1: the river reach at layer 1, row 2, column 2 has Rbot "
     "46 above its stage 40"},
    {"manyWarningsAreCounted", "RIV",
     "12 0\n12\n1 2 1 40 1e-6 46\n1 2 2 40 1e-6 46\n1 2 3 40 1e-6 46\n1 2 4 40 1e-6 46\n"
     "1 2 5 40 1e-6 46\n1 2 6 40 1e-6 46\n1 2 7 40 1e-6 46\n1 2 8 40 1e-6 46\n"
     "1 2 9 40 1e-6 46\n1 2 10 40 1e-6 46\n1 2 11 40 1e-6 46\n1 2 12 40 1e-6 46\n",
     " WARNING: model.riv: 2 more warnings like these"},
};

class DoubtfulPackageInput : public testing::TestWithParam<PackageInput> {};

TEST_P(DoubtfulPackageInput, RunsAsModflowAndWarnsInTheListFile) {
    CaseCopy model("c05_inactive_and_dry");
    addPackage(model, GetParam().type, GetParam().text);
    const ProcessResult run = runVeldraFlow(model.pre(), "model.nam");
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("Normal termination"), std::string::npos);
    EXPECT_NE(model.read(model.post() / "model.lst").find(GetParam().message), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Warnings, DoubtfulPackageInput, testing::ValuesIn(doubtfulPackageInputs),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
