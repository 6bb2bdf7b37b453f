// Allocation of large buffers, with huge pages where the kernel offers them.
#include "largebuffer.h"

#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace utility_detail {

void* largeAlloc(size_t bytes) {
  const size_t huge = (size_t)2 << 20;
  void* p = nullptr;
  if (bytes >= 2 * huge && bytes <= (size_t)-1 - huge) {
    const size_t rounded = (bytes + huge - 1) / huge * huge;
    p = std::aligned_alloc(huge, rounded);
#ifdef __linux__
    if (p != nullptr) madvise(p, rounded, MADV_HUGEPAGE);
#endif
  } else if (bytes < (size_t)-1) {
    p = std::malloc(bytes > 0 ? bytes : 1);
  }
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace utility_detail
