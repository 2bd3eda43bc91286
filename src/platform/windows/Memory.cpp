// Windows' heap hands large blocks to VirtualAlloc by itself: nothing to tune.
#include "platform/Memory.h"

namespace eng {

void returnLargeBlocksToTheSystem(std::size_t, std::size_t) {}

void trimTheHeap() {}

}  // namespace eng
