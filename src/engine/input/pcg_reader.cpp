/*
 * Reads the two PCG lines into a PcgInput and checks that the iteration limit, closure criteria
 * and damping lie in range. NBPOL, IPRPCG and MUTPCG must be present on the second line but are
 * not kept.
 */
#include "engine/input/pcg_reader.h"

#include "engine/input/free_format.h"

namespace veldra::engine {

PcgInput readPcg(TextFile& in) {
    in.skipCommentLines();
    PcgInput pcg;
    const auto first = nextLineFields(in, "MXITER ITER1 NPCOND", 3);
    pcg.mxiter = integerField(in, first[0], "MXITER");
    pcg.iter1 = integerField(in, first[1], "ITER1");
    pcg.npcond = integerField(in, first[2], "NPCOND");
    const auto second = nextLineFields(in, "HCLOSE RCLOSE RELAX NBPOL IPRPCG MUTPCG DAMPPCG", 7);
    pcg.hclose = realField(in, second[0], "HCLOSE");
    pcg.rclose = realField(in, second[1], "RCLOSE");
    pcg.relax = realField(in, second[2], "RELAX");
    pcg.damp = realField(in, second[6], "DAMPPCG");
    pcg.dampTransient = pcg.damp;
    // A negative DAMPPCG asks for a separate transient damping. Its magnitude becomes damp, and an
    // eighth field, DAMPPCGT, becomes dampTransient. Example: "-0.5 0.8" gives damp 0.5 and
    // dampTransient 0.8.
    if (pcg.damp < 0.0) {
        if (second.size() < 8) {
            in.fail("a negative DAMPPCG needs DAMPPCGT after it");
        }
        pcg.damp = -pcg.damp;
        pcg.dampTransient = realField(in, second[7], "DAMPPCGT");
    }
    if (pcg.mxiter < 1) {
        in.fail("MXITER must be at least 1");
    }
    // The comparisons are negated so that a NaN closure criterion fails as well.
    if (!(pcg.hclose > 0.0) || !(pcg.rclose > 0.0)) {
        in.fail("HCLOSE and RCLOSE must be positive");
    }
    if (pcg.damp <= 0.0 || pcg.damp > 1.0 || pcg.dampTransient <= 0.0 || pcg.dampTransient > 1.0) {
        in.fail("DAMPPCG must lie between 0 (exclusive) and 1");
    }
    return pcg;
}

} // namespace veldra::engine
