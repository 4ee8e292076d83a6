#include "platform/FrameHeap.h"

// Any C++ library header says whether this is glibc; without one the check below is never true.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// Freed memory kept at the top of the heap before it is returned: several frames' scenes.
constexpr int KeptTopBytes = 64 << 20;
// Blocks up to this size come from the heap and are reused; larger ones are mapped alone. Setting
// the trim threshold would otherwise pin this at the allocator's smallest default, where it
// otherwise rises by itself up to this same ceiling.
constexpr int HeapBlockLimitBytes = 32 << 20;

} // namespace

void KeepFreedHeapForFrames() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, KeptTopBytes);
    mallopt(M_MMAP_THRESHOLD, HeapBlockLimitBytes);
#endif
}
