// How the C library's allocator treats large blocks (posix/ and windows/ hold the two ways).
#pragma once
#include <cstddef>

namespace eng {

// Blocks from `mmapThreshold` bytes up get pages of their own, which go back to the system
// when freed instead of fragmenting the heap; the heap's top is trimmed once `trimThreshold`
// bytes are free there (0 leaves that as it is). Only glibc can be told this; elsewhere
// (Windows' heap, macOS's malloc zones) it does nothing.
void returnLargeBlocksToTheSystem(std::size_t mmapThreshold, std::size_t trimThreshold = 0);
// Hands the free part of the heap back to the system now (after a burst of large buffers).
void trimTheHeap();

}  // namespace eng
