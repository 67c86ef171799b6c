#pragma once

#include <string>
#include <vector>

namespace veldra {

// A head grid the transfer wrote: mfP<period>L<layer>.asc, where period and layer are the
// positions (from 0) among the saved periods and layers.
struct HeadGridFile {
    int period = 0;
    int layer = 0;
    std::string path;
};

// The head grids in `directory`, ordered by period and then layer. Other files are ignored;
// a directory that does not exist holds none.
std::vector<HeadGridFile> findHeadGrids(const std::string& directory);

} // namespace veldra
