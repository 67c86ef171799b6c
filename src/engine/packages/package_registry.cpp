#include "engine/packages/package_registry.h"

#include "engine/packages/drain_package.h"
#include "engine/packages/evapotranspiration_package.h"
#include "engine/packages/general_head_package.h"
#include "engine/packages/recharge_package.h"
#include "engine/packages/river_package.h"
#include "engine/packages/time_variant_head_package.h"
#include "engine/packages/well_package.h"

namespace veldra::engine {

const std::vector<PackageRegistration>& registeredPackages() {
    // One line per package, in MODFLOW's budget order: WEL, DRN, RIV, EVT, GHB, RCH. CHD books
    // its flows as CONSTANT HEAD, which comes before them all.
    static const std::vector<PackageRegistration> packages{
        {"CHD", readTimeVariantHeadPackage},
        {"WEL", readWellPackage},
        {"DRN", readDrainPackage},
        {"RIV", readRiverPackage},
        {"EVT", readEvapotranspirationPackage},
        {"GHB", readGeneralHeadPackage},
        {"RCH", readRechargePackage},
    };
    return packages;
}

std::set<std::string> supportedFileTypes() {
    // Read by the model itself (engine/input/model.cpp) and by the run (LIST, DATA, and
    // DATA(BINARY) for binary heads, drawdowns and budgets).
    std::set<std::string> types{"LIST", "BAS6", "DIS", "LPF", "PCG", "OC", "DATA", "DATA(BINARY)"};
    for (const PackageRegistration& package : registeredPackages()) {
        types.emplace(package.fileType);
    }
    return types;
}

std::vector<std::unique_ptr<FlowPackage>> readPackages(const Model& model, ArrayReader& arrays,
                                                       std::vector<std::string>& warnings) {
    std::vector<std::unique_ptr<FlowPackage>> packages;
    for (const PackageRegistration& package : registeredPackages()) {
        if (const NameFileEntry* entry = model.nameFile.find(std::string(package.fileType))) {
            TextFile in = openListedFile(model, *entry);
            PackageFile file{in, arrays, model, warnings};
            packages.push_back(package.read(file));
        }
    }
    return packages;
}

} // namespace veldra::engine
