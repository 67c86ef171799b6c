#pragma once

#include <string>
#include <vector>

// The data the pages of the main window share: counts, the model grid fixed by the DIS
// write, unit factors, the per-layer and per-period tables, the project's directories.
struct ModelState {
    // Counts kept equal to the Discretization page's lists. NLAY = surfaceCount - 1.
    int surfaceCount = 0;
    int stressPeriodCount = 0;

    // Set by the DIS write.
    bool disWritten = false;
    int rowCount = 0;
    int columnCount = 0;
    int cellCount = 0;
    double cellWidth = 0.0;
    double cellHeight = 0.0;
    double xLowerLeft = 0.0;
    double yLowerLeft = 0.0;
    // Meters per unit of the layer surfaces, and that unit's name ("feet"; "undefined" when
    // none was chosen, then nothing is converted). Starting heads are converted by it too, and
    // result grids converted back.
    double lengthFactor = 1.0;
    std::string lengthUnitName = "undefined";
    // Whether a stress period of the DIS file last written is transient: MODFLOW then reads
    // Ss (and Sy for convertible layers) from the LPF file.
    bool anyPeriodTransient = false;

    // What the OC file last written saves: period and layer numbers (from 1), ascending.
    int savedPeriodCount = 0;
    int savedLayerCount = 0;
    std::vector<int> savedPeriods;
    std::vector<int> savedLayers;

    // Tables created by the DIS write: per stress period, and per surface (NLAY + 1 elements).
    // Kinds: 1 constant, -1 distribution file.
    std::vector<int> timeStepCounts;
    std::vector<int> horConductKinds;
    std::vector<int> vertConductKinds;
    std::vector<int> specStorageKinds;
    std::vector<int> specYieldKinds;
    std::vector<double> horConductConstants;
    std::vector<double> vertConductConstants;
    std::vector<double> specStorageConstants;
    std::vector<double> specYieldConstants;
    std::vector<int> rechargeKinds;
    std::vector<double> rechargeConstants;

    // Project directories and name (UTF-8), set by New Project.
    std::string projectDirectory;
    std::string preDirectory;
    std::string postDirectory;
    std::string exchangeDirectory;
    std::string projectName;

    // Layer property codes collected on the Parameters page.
    std::string layerTypeTokens;
    std::string layerAveraging;
    std::string verticalKMode;

    int layerCount() const { return surfaceCount - 1; }
};
