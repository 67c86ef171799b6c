#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veldra {

// The format version this VELDRA writes and the newest it reads.
inline constexpr int kProjectFormatVersion = 1;
inline constexpr std::string_view kProjectFileExtension = ".veldra";

// Everything the pages hold: every list entry as the writers read it, every choice and every
// field. Unit choices are selections (-1: nothing chosen); the averaging method and the
// meaning of the vertical values are the codes of the model state ("" while none is chosen).
struct ProjectData {
    // Discretization.
    std::vector<std::string> surfaces;
    std::vector<std::string> stressPeriods;
    int lengthUnit = -1;
    int timeUnit = -1;

    // Parameters: "CONSTANT <value>" or a distribution grid per layer.
    std::vector<std::string> horConduct;
    std::vector<std::string> vertConduct;
    std::vector<std::string> specStorage;
    std::vector<std::string> specYield;
    std::vector<std::string> layerTypeTokens; // LAYTYP token per horizontal entry ("10", "00")
    std::string layerAveraging;
    std::string verticalKMode;

    // Boundary Conditions.
    std::vector<std::string> boundaryGrids;
    std::vector<std::string> initialHeadGrids;

    // Recharge+Wells.
    std::vector<std::string> recharge;
    std::vector<std::string> wellLists;
    int rechargeUnit = -1;
    int dischargeUnit = -1;

    // Output Control.
    bool saveAllPeriods = false;
    bool saveAllLayers = false;
    std::vector<std::string> savedPeriods;
    std::vector<std::string> savedLayers;

    // Proof+Export: the solver fields as typed.
    std::string outerIterations;
    std::string innerIterations;
    std::string headChangeCriterion;
    std::string residualCriterion;

    bool operator==(const ProjectData&) const = default;
};

// The items of the unit choices, in the order of their selections.
const std::vector<std::string>& lengthUnitNames();
const std::vector<std::string>& timeUnitNames();
const std::vector<std::string>& rechargeUnitNames();
const std::vector<std::string>& dischargeUnitNames();

// Whether a parameter or recharge entry is a constant ("CONSTANT <value>") rather than a grid.
bool isConstantEntry(std::string_view entry);

// The project file text (TOML). Grid and well-list paths below `projectDirectory` are stored
// relative to it, so that the project folder can be moved; other paths stay absolute.
std::string projectFileText(const ProjectData& project,
                            const std::filesystem::path& projectDirectory);

// A project file read back: the data, or one message naming the file, the line and the
// problem (not a project file, a newer format, a malformed line, a missing or wrong key).
struct ProjectFileParse {
    std::optional<ProjectData> project;
    std::string error;
};

// Parses `text`, the content of the project file `fileName` (used in messages). Relative
// paths are resolved against `projectDirectory`.
ProjectFileParse parseProjectFile(std::string_view text, const std::string& fileName,
                                  const std::filesystem::path& projectDirectory);

// Every grid and well-list path the project names (constants left out), in page order.
std::vector<std::string> referencedFiles(const ProjectData& project);

} // namespace veldra
