// The run-time part of Highway's dynamic dispatch, in place of the shared
// library: which SIMD targets this CPU and OS can run (hwy::SupportedTargets,
// hwy::GetChosenTarget, hwy::SetSupportedTargetsForTest) and aligned
// allocation (hwy::AllocateAligned). Nothing runs at load time: the first
// dispatched call detects the targets.
//
// The functions below turn what the processor reports into Highway's target
// bits; they are pure, so tests can feed them any processor.
#ifndef VOXKIT_SIMDRUNTIME_H
#define VOXKIT_SIMDRUNTIME_H

#include <cstdint>

namespace simd {

// x86: the CPUID words and XCR0 the targets depend on.
struct X86Cpu {
  uint32_t maxLeaf = 0;          // CPUID 0: EAX
  uint32_t leaf1Ecx = 0;         // CPUID 1
  uint32_t leaf1Edx = 0;
  uint32_t leaf7Ebx = 0;         // CPUID 7.0 (0 when maxLeaf < 7)
  uint32_t leaf7Ecx = 0;
  uint32_t maxExtLeaf = 0;       // CPUID 0x80000000: EAX
  uint32_t ext1Ecx = 0;          // CPUID 0x80000001 (0 when absent)
  uint64_t xcr0 = 0;             // XGETBV 0 (0 when OSXSAVE is clear)
};

// Highway's x86 target bits this processor and OS can run, with HWY_SCALAR and
// HWY_EMU128: SSSE3, SSE4 (with PCLMUL and AES), AVX2 (with BMI, BMI2, FMA,
// F16C, LZCNT, and the OS saving YMM state), AVX3 (AVX-512 F, VL, DQ, BW, and
// the OS saving ZMM and mask state).
int64_t x86Targets(const X86Cpu& cpu);

// arm64: the AT_HWCAP and AT_HWCAP2 words and the SVE vector length in bytes
// (0 without SVE). NEON needs AES (Highway's NEON target uses it), SVE2 needs
// SVE-AES; SVE_256 is SVE with 32-byte vectors, SVE2_128 SVE2 with 16.
int64_t arm64Targets(uint64_t hwcap, uint64_t hwcap2, unsigned sveBytes);

// What this machine reports, through the two functions above.
int64_t detectTargets();

}  // namespace simd

#endif
