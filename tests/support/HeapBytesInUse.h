#pragma once
// Bytes the heap holds for the program right now: the sanitizer's figure in sanitized builds, malloc's
// otherwise. Tests compare two readings to see that repeated work keeps nothing.
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
// GCC ships no header for the sanitizer allocator's statistics.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace testsupport {

inline size_t HeapBytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace testsupport
