#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace veldra {

// "Stress period 3" for the period at `index` (from 0).
std::string stressPeriodLabel(std::size_t index);

// The problem of a page list that has fewer entries than the DIS file has stress periods, e.g.
// "Recharge: 1 entry for 3 stress periods; stress periods 2 to 3 have no recharge entry."
std::string missingPeriodEntries(std::string_view listName, std::string_view entry,
                                 std::string_view entries, std::size_t given, std::size_t periods);

} // namespace veldra
