#include "input/large_buffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace veldra {

namespace {
constexpr std::uintptr_t kHugePage = 2u << 20;
}

void adviseHugePages(void* data, std::size_t bytes) {
    if (bytes < 2 * kHugePage) {
        return;
    }
    // Only whole, aligned huge pages inside the buffer can be advised.
    const auto first = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t start = (first + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t stop = (first + bytes) & ~(kHugePage - 1);
    if (stop > start) {
        // Advice only: nothing to do when the kernel declines.
        (void)::madvise(reinterpret_cast<void*>(start), stop - start, MADV_HUGEPAGE);
    }
}

} // namespace veldra
