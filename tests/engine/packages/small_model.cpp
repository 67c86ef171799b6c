#include "engine/packages/small_model.h"

namespace veldra::engine::fixtures {

// nlay x 1 x ncol cells of 10 m x 10 m (area 100), each layer 10 m thick below a top of 20,
// K 1, every cell variable-head and starting at `head`.
Model smallModel(int nlay, int ncol, double head, int laytyp) {
    Model model;
    DisInput& dis = model.dis;
    dis.nlay = nlay;
    dis.nrow = 1;
    dis.ncol = ncol;
    dis.nper = 1;
    dis.laycbd.assign(static_cast<std::size_t>(nlay), 0);
    dis.delr.assign(static_cast<std::size_t>(ncol), 10.0);
    dis.delc.assign(1, 10.0);
    dis.top.assign(static_cast<std::size_t>(ncol), 20.0);
    const std::size_t cells = dis.cells();
    for (std::size_t c = 0; c < cells; ++c) {
        dis.bottom.push_back(10.0 - 10.0 * static_cast<double>(c / static_cast<std::size_t>(ncol)));
    }
    dis.periods.push_back({1.0, 1, 1.0, false});
    model.bas.ibound.assign(cells, 1);
    model.bas.strt.assign(cells, head);
    model.bas.hnoflo = -999.0;
    LpfInput& lpf = model.lpf;
    lpf.hdry = -1e30;
    lpf.laytyp.assign(static_cast<std::size_t>(nlay), laytyp);
    lpf.layavg.assign(static_cast<std::size_t>(nlay), 0);
    lpf.layvka.assign(static_cast<std::size_t>(nlay), 0);
    lpf.laywet.assign(static_cast<std::size_t>(nlay), 0);
    lpf.chani.assign(static_cast<std::size_t>(nlay), 1.0);
    lpf.hk.assign(cells, 1.0);
    lpf.hani.assign(cells, 1.0);
    lpf.vka.assign(cells, 1.0);
    lpf.ss.assign(cells, 1e-4);
    lpf.sy.assign(cells, 0.2);
    return model;
}

} // namespace veldra::engine::fixtures
