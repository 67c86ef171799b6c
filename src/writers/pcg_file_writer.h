#pragma once

#include "writers/writer_result.h"

#include <string>

namespace veldra {

// The four solver settings of the "Proof+Export" page, as typed.
struct PcgSettings {
    std::string outerIterations;
    std::string innerIterations;
    std::string headChangeCriterion;
    std::string residualCriterion;
};

// The PCG file: "MXITER ITER1  1" and "HCLOSE RCLOSE 1 1 1 2 1" (NPCOND 1, RELAX 1, NBPOL 1,
// IPRPCG 1, MUTPCG 2, DAMPPCG 1). The field texts are written as typed. Each must hold one
// number MODFLOW can read: the iteration counts positive whole numbers, the closure criteria
// positive finite numbers; otherwise the problem names the field and nothing is written.
WriterResult buildPcgFile(const PcgSettings& settings);

} // namespace veldra
