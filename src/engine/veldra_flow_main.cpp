// veldra-flow: runs a MODFLOW-2005 model (LPF, RCH, WEL, PCG, OC) in place of mf2005.
// VELDRA_FLOW_SOLVER=eigen or =hypre forces a linear solver; otherwise the grid size decides.
#include "engine/engine_run.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    veldra::engine::EngineOptions options;
    if (const char* solver = std::getenv("VELDRA_FLOW_SOLVER")) {
        if (std::strcmp(solver, "eigen") == 0) {
            options.solver = veldra::engine::SolverKind::EigenIcCg;
        } else if (std::strcmp(solver, "hypre") == 0) {
            options.solver = veldra::engine::SolverKind::HyprePfmgCg;
        }
    }
    return veldra::engine::runEngine(arguments, std::cout, std::cerr, options);
}
