#pragma once

namespace veldra {

// A well as the map and section views show it: where it stands, its layer and its rate, and
// the line of the well list file it comes from.
struct WellPoint {
    double x = 0.0;
    double y = 0.0;
    int layer = 0; // from 1
    double rate = 0.0;
    int line = 0; // line of the well list file, from 1
};

} // namespace veldra
