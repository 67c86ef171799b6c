#pragma once

#include "model/model_state.h"
#include "writers/writer_result.h"

#include <span>
#include <string>
#include <vector>

namespace veldra {

// What the Discretization page holds when "Save to MODFLOW" is pressed.
struct DisFileInput {
    // Layer surface grid paths: the model top first, then the bottom of every layer.
    std::vector<std::string> surfacePaths;
    // Stress-period entries: "<period length> <time-step length> <state word>".
    std::vector<std::string> periodEntries;
    // Selections of the unit choices; -1 while nothing is selected.
    int lengthUnitSelection = -1;
    int timeUnitSelection = -1;
};

// What a successful DIS write stores in the model state.
struct DisStateUpdate {
    int rowCount = 0;
    int columnCount = 0;
    int cellCount = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    double xLowerLeft = 0.0;
    double yLowerLeft = 0.0;
    double lengthFactor = 1.0;
    std::string lengthUnitName = "undefined";
    double timeFactor = 1.0;
    int lengthUnitCode = 2; // meters
    int timeUnitCode = 1;   // seconds
    bool anyPeriodTransient = false;
    std::vector<int> timeStepCounts;

    // Per-surface and per-period tables at the new sizes, holding the entries made before.
    std::vector<int> horConductKinds;
    std::vector<double> horConductConstants;
    std::vector<int> vertConductKinds;
    std::vector<double> vertConductConstants;
    std::vector<int> specStorageKinds;
    std::vector<double> specStorageConstants;
    std::vector<int> specYieldKinds;
    std::vector<double> specYieldConstants;
    std::vector<int> rechargeKinds;
    std::vector<double> rechargeConstants;
};

struct DisFileResult {
    // The file text, or the problems that keep it from being written.
    WriterResult file;
    // Shown to the user, in this order, before the file is written.
    std::vector<std::string> warnings;
    // Valid only when file.ok().
    DisStateUpdate update;
};

inline constexpr const char* kLengthUnitWarning = "Please set length units!";
inline constexpr const char* kTimeUnitWarning = "Please set time units!";

// Meters per unit for a selection of the length choice ("undefined", "feet", "meters",
// "centimeters"); 1 for "undefined" or no selection.
double lengthFactorFor(int selection);
// The name of a selection of the length choice; "undefined" for no selection.
const char* lengthUnitNameFor(int selection);
// Seconds per unit for a selection of the time choice ("undefined", "seconds", "minutes",
// "hours", "days", "years"); 1 for "undefined" or no selection.
double timeFactorFor(int selection);

// Builds the MODFLOW-2005 DIS file from the page's entries: reads every surface grid (the
// first fixes the model grid), converts elevations to meters and period lengths to seconds.
// `state` supplies the project directory and the tables whose entries are carried over.
DisFileResult buildDisFile(const DisFileInput& input, const ModelState& state);

// Appends the array block of one layer of elevations (a DIS surface, a BA6 starting head):
// the control line, then one line per grid row with each value times `lengthFactor`.
void appendElevationBlock(std::string& text, std::span<const double> values, int rows, int columns,
                          double lengthFactor);

// Stores what a DIS write fixed; call once its file has been written.
void applyDisUpdate(ModelState& state, const DisStateUpdate& update);

} // namespace veldra
