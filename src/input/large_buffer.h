#pragma once

#include <cstddef>

namespace veldra {

// Asks the kernel to back [data, data + bytes) with huge pages where it can. Reading a large
// grid is otherwise dominated by tens of thousands of page faults on freshly allocated memory.
void adviseHugePages(void* data, std::size_t bytes);

// Reserves room for `count` elements and advises huge pages for it, before anything touches it.
template <typename Container> void reserveLarge(Container& container, std::size_t count) {
    container.reserve(count);
    adviseHugePages(container.data(), container.capacity() * sizeof(*container.data()));
}

} // namespace veldra
