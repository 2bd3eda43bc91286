// glibc's mallopt; other POSIX C libraries have no such knobs.
#include "platform/Memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng {

void returnLargeBlocksToTheSystem(std::size_t mmapThreshold, std::size_t trimThreshold) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, int(mmapThreshold));
    if (trimThreshold) mallopt(M_TRIM_THRESHOLD, int(trimThreshold));
#else
    (void)mmapThreshold;
    (void)trimThreshold;
#endif
}

void trimTheHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace eng
