#include "simdRuntime.h"

#include <hwy/aligned_allocator.h>
#include <hwy/highway.h>  // HWY_MAJOR, HWY_MINOR
#include <hwy/targets.h>

#include <atomic>
#include <cstdlib>

#if HWY_ARCH_X86
#include <cpuid.h>
#elif HWY_ARCH_ARM_A64 && defined(__linux__)
#include <sys/auxv.h>
#include <sys/prctl.h>
#endif

// The target bits and the dispatch table layout below are Highway 1.0's.
#if HWY_MAJOR != 1 || HWY_MINOR != 0
#error "simdRuntime.cpp knows Highway 1.0's targets: check them against this Highway"
#endif

namespace simd {
namespace {

constexpr bool bit(uint64_t word, int n) { return (word >> n) & 1; }

}  // namespace

int64_t x86Targets(const X86Cpu& c) {
  int64_t targets = HWY_SCALAR | HWY_EMU128;
  const bool ssse3 = bit(c.leaf1Edx, 25) && bit(c.leaf1Edx, 26)     // SSE, SSE2
                     && bit(c.leaf1Ecx, 0) && bit(c.leaf1Ecx, 9);   // SSE3, SSSE3
  if (!ssse3) return targets;
  targets |= HWY_SSSE3;

  const bool sse4 = bit(c.leaf1Ecx, 19) && bit(c.leaf1Ecx, 20)      // SSE4.1, SSE4.2
                    && bit(c.leaf1Ecx, 1) && bit(c.leaf1Ecx, 25);   // PCLMULQDQ, AES
  if (!sse4) return targets;
  targets |= HWY_SSE4;

  // YMM state (XCR0 bits 1, 2) saved by the OS, which says so by OSXSAVE.
  const bool ymm = bit(c.leaf1Ecx, 27) && (c.xcr0 & 0x6) == 0x6;
  const bool avx2 = ymm && bit(c.leaf1Ecx, 28)                     // AVX
                    && bit(c.leaf1Ecx, 12) && bit(c.leaf1Ecx, 29)   // FMA, F16C
                    && bit(c.leaf7Ebx, 5)                           // AVX2
                    && bit(c.leaf7Ebx, 3) && bit(c.leaf7Ebx, 8)     // BMI, BMI2
                    && bit(c.ext1Ecx, 5);                           // LZCNT
  if (!avx2) return targets;
  targets |= HWY_AVX2;

  // Opmask and both halves of ZMM state (XCR0 bits 5, 6, 7) as well.
  const bool zmm = (c.xcr0 & 0xE6) == 0xE6;
  const bool avx3 = zmm && bit(c.leaf7Ebx, 16) && bit(c.leaf7Ebx, 17)  // F, DQ
                    && bit(c.leaf7Ebx, 30) && bit(c.leaf7Ebx, 31);     // BW, VL
  if (avx3) targets |= HWY_AVX3;
  return targets;
}

int64_t arm64Targets(uint64_t hwcap, uint64_t hwcap2, unsigned sveBytes) {
  int64_t targets = HWY_SCALAR | HWY_EMU128;
  if (bit(hwcap, 3)) targets |= HWY_NEON;                        // HWCAP_AES
  if (bit(hwcap, 22)) {                                          // HWCAP_SVE
    targets |= HWY_SVE;
    if (sveBytes == 32) targets |= HWY_SVE_256;
    if (bit(hwcap2, 1) && bit(hwcap2, 2)) {                      // HWCAP2_SVE2, _SVEAES
      targets |= HWY_SVE2;
      if (sveBytes == 16) targets |= HWY_SVE2_128;
    }
  }
  return targets;
}

int64_t detectTargets() {
#if HWY_ARCH_X86
  X86Cpu c;
  unsigned a, b, cx, d;
  __cpuid(0, a, b, cx, d);
  c.maxLeaf = a;
  __cpuid(1, a, b, cx, d);
  c.leaf1Ecx = cx;
  c.leaf1Edx = d;
  if (c.maxLeaf >= 7) {
    __cpuid_count(7, 0, a, b, cx, d);
    c.leaf7Ebx = b;
    c.leaf7Ecx = cx;
  }
  __cpuid(0x80000000u, a, b, cx, d);
  c.maxExtLeaf = a;
  if (c.maxExtLeaf >= 0x80000001u) {
    __cpuid(0x80000001u, a, b, cx, d);
    c.ext1Ecx = cx;
  }
  if (bit(c.leaf1Ecx, 27)) {  // OSXSAVE: XGETBV may run
    uint32_t lo, hi;
    __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    c.xcr0 = (uint64_t)hi << 32 | lo;
  }
  return x86Targets(c);
#elif HWY_ARCH_ARM_A64 && defined(__linux__)
  const uint64_t hwcap = getauxval(AT_HWCAP);
  const uint64_t hwcap2 = getauxval(AT_HWCAP2);
  unsigned sveBytes = 0;
  if (bit(hwcap, 22)) {
    const int vl = prctl(51 /* PR_SVE_GET_VL */);
    if (vl > 0) sveBytes = (unsigned)vl & 0xFFFF;  // PR_SVE_VL_LEN_MASK
  }
  return arm64Targets(hwcap, hwcap2, sveBytes);
#else
  return HWY_STATIC_TARGET;  // no run-time choice elsewhere
#endif
}

}  // namespace simd

namespace hwy {
namespace {
std::atomic<int64_t> targetsForTest{0};
}

ChosenTarget& GetChosenTarget() {
  static ChosenTarget chosen;  // constant-initialised: no guard, no load-time work
  return chosen;
}

int64_t SupportedTargets() {
  int64_t targets = targetsForTest.load();
  if (targets == 0) targets = simd::detectTargets();
  return targets == 0 ? HWY_STATIC_TARGET : targets;
}

void SetSupportedTargetsForTest(int64_t targets) {
  targetsForTest.store(targets);
  GetChosenTarget().DeInit();  // the next dispatch chooses again
}

// Aligned blocks: the payload starts HWY_ALIGNMENT-aligned at a cycling offset
// within a page, so that buffers used together do not alias in the caches;
// the block's start sits in the word just before the payload.
namespace {
constexpr size_t kPage = 4096;
std::atomic<uint32_t> nextOffset{0};
}

void* AllocateAlignedBytes(size_t payload_size, AllocPtr alloc_ptr, void* opaque_ptr) {
  if (payload_size == 0 || payload_size > SIZE_MAX / 2) return nullptr;
  size_t offset = HWY_ALIGNMENT * (nextOffset.fetch_add(1, std::memory_order_relaxed) % (kPage / HWY_ALIGNMENT));
  if (offset == 0) offset = HWY_ALIGNMENT;  // room for the block's start
  const size_t bytes = kPage + offset + payload_size;
  void* block = alloc_ptr ? alloc_ptr(opaque_ptr, bytes) : std::malloc(bytes);
  if (block == nullptr) return nullptr;
  const uintptr_t page = (reinterpret_cast<uintptr_t>(block) + kPage) & ~(uintptr_t)(kPage - 1);
  void** payload = reinterpret_cast<void**>(page + offset);
  payload[-1] = block;
  return payload;
}

void FreeAlignedBytes(const void* aligned_pointer, FreePtr free_ptr, void* opaque_ptr) {
  if (aligned_pointer == nullptr) return;
  void* block = static_cast<void* const*>(aligned_pointer)[-1];
  if (free_ptr) free_ptr(opaque_ptr, block);
  else std::free(block);
}

}  // namespace hwy
