#pragma once

namespace veldra {

// The heads MODFLOW gives cells that hold no computed head. The BA6 writer writes HNOFLO for
// inactive cells and the LPF writer HDRY (-2.000000000000E+020) for cells that went dry; both
// reach the head file as they are, and the transfer turns them into the grids' NODATA value.
inline constexpr double kInactiveCellHead = -9999.0; // HNOFLO
inline constexpr double kDryCellHead = -2.0e20;      // HDRY

} // namespace veldra
