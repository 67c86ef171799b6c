// veldra-flow: runs a MODFLOW-2005 model (LPF, RCH, WEL, PCG, OC) in place of mf2005.
#include "engine/engine_run.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return veldra::engine::runEngine(arguments, std::cout, std::cerr);
}
