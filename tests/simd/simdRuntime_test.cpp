// The run-time part of the SIMD dispatch: targets from processor words by
// hand-made cases, this machine's targets beside Highway's own shared
// library, the dispatch following the test hook, and aligned blocks.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this name again for each further target, so the code above HWY_ONCE is
// compiled several times and the tests below it just once.
#define HWY_TARGET_INCLUDE "simdRuntime_test.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace runtime_test {
namespace HWY_NAMESPACE {
// HWY_TARGET differs in each pass, so the returned value tells which of the compiled copies ran.
int64_t CompiledTarget() { return HWY_TARGET; }
}  // namespace HWY_NAMESPACE
}  // namespace runtime_test
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <hwy/aligned_allocator.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "simdRuntime.h"

namespace runtime_test {
// Builds the table of the per-target copies that HWY_DYNAMIC_DISPATCH reads below; it has to stand
// in the namespace that encloses HWY_NAMESPACE.
HWY_EXPORT(CompiledTarget);

namespace {
// CPUID 1 ECX/EDX and 7.0 EBX bits of the feature levels.
constexpr uint32_t kSse2Edx = 1u << 25 | 1u << 26;
constexpr uint32_t kSsse3Ecx = 1u << 0 | 1u << 9;
// Bits 19 and 20 are SSE4.1 and SSE4.2, bit 1 is PCLMULQDQ and bit 25 is AES.
constexpr uint32_t kSse4Ecx = kSsse3Ecx | 1u << 19 | 1u << 20 | 1u << 1 | 1u << 25;
constexpr uint32_t kOsxsave = 1u << 27;
// Adds AVX (28), FMA (12) and F16C (29) to the SSE4 bits, with OSXSAVE, which says that XCR0 can
// be read.
constexpr uint32_t kAvx2Ecx = kSse4Ecx | kOsxsave | 1u << 28 | 1u << 12 | 1u << 29;
constexpr uint32_t kAvx2Ebx = 1u << 5 | 1u << 3 | 1u << 8;
// AVX-512 F, DQ, BW and VL, on top of AVX2, BMI1 and BMI2.
constexpr uint32_t kAvx512Ebx = kAvx2Ebx | 1u << 16 | 1u << 17 | 1u << 30 | 1u << 31;
constexpr uint32_t kLzcnt = 1u << 5;
// Expected in every case below, even where no vector feature counts.
constexpr int64_t kAlways = HWY_SCALAR | HWY_EMU128;

// Both leaf limits lie above the leaves filled in here, and SSE2 is set throughout, so a case
// varies only in the four words it passes.
simd::X86Cpu cpu(uint32_t ecx, uint32_t ebx7, uint32_t ext, uint64_t xcr0) {
  simd::X86Cpu c;
  c.maxLeaf = 0xD;
  c.leaf1Ecx = ecx;
  c.leaf1Edx = kSse2Edx;
  c.leaf7Ebx = ebx7;
  c.maxExtLeaf = 0x80000008u;
  c.ext1Ecx = ext;
  c.xcr0 = xcr0;
  return c;
}
}  // namespace

TEST(SimdRuntime, X86TargetsFollowFeaturesAndOsState) {
  struct Case {
    simd::X86Cpu cpu;
    int64_t want;
    const char* why;
  };
  const int64_t sse4 = kAlways | HWY_SSSE3 | HWY_SSE4;
  // Most cases take one requirement from a level and expect that whole level to go while the lower
  // ones stay. In xcr0, bits 1 and 2 are the XMM and YMM state and bits 5 to 7 the AVX-512 state:
  // 0x3 lacks YMM, 0x7 has it, and 0xE7 has everything.
  const Case cases[] = {
      {cpu(1u << 0, 0, kLzcnt, 0), kAlways, "SSE3 without SSSE3: scalar only"},
      {cpu(kSsse3Ecx, 0, 0, 0), kAlways | HWY_SSSE3, "SSSE3 without SSE4"},
      {cpu(kSse4Ecx & ~(1u << 25), 0, 0, 0), kAlways | HWY_SSSE3, "SSE4.2 without AES is not SSE4"},
      {cpu(kSse4Ecx, 0, 0, 0), sse4, "SSE4 with PCLMUL and AES"},
      {cpu(kAvx2Ecx, kAvx2Ebx, kLzcnt, 0x7), sse4 | HWY_AVX2, "AVX2 with the OS saving YMM"},
      {cpu(kAvx2Ecx & ~kOsxsave, kAvx2Ebx, kLzcnt, 0), sse4, "AVX2 without OSXSAVE: no YMM state"},
      {cpu(kAvx2Ecx, kAvx2Ebx, kLzcnt, 0x3), sse4, "AVX2 with the OS saving only XMM"},
      {cpu(kAvx2Ecx, kAvx2Ebx, 0, 0x7), sse4, "AVX2 without LZCNT"},
      {cpu(kAvx2Ecx, kAvx2Ebx & ~(1u << 8), kLzcnt, 0x7), sse4, "AVX2 without BMI2, as some VMs report"},
      {cpu(kAvx2Ecx & ~(1u << 29), kAvx2Ebx, kLzcnt, 0x7), sse4, "AVX2 without F16C"},
      {cpu(kAvx2Ecx, kAvx512Ebx, kLzcnt, 0xE7), sse4 | HWY_AVX2 | HWY_AVX3, "AVX-512 F/VL/DQ/BW with ZMM state"},
      {cpu(kAvx2Ecx, kAvx512Ebx, kLzcnt, 0x7), sse4 | HWY_AVX2, "AVX-512 without the OS saving ZMM"},
      {cpu(kAvx2Ecx, kAvx512Ebx & ~(1u << 30), kLzcnt, 0xE7), sse4 | HWY_AVX2, "AVX-512 without BW"},
  };
  for (const Case& c : cases) EXPECT_EQ(simd::x86Targets(c.cpu), c.want) << c.why;
}

TEST(SimdRuntime, Arm64TargetsFollowHwcaps) {
  // Bit positions as in Linux's hwcap words: aes and sve belong to the first word, sve2 and sveaes
  // to the second.
  constexpr uint64_t aes = 1u << 3, sve = 1u << 22, sve2 = 1u << 1, sveaes = 1u << 2;
  struct Case {
    uint64_t hwcap, hwcap2;
    unsigned sveBytes;
    int64_t want;
    const char* why;
  };
  // The vector length is in bytes: 32 is 256 bits and adds HWY_SVE_256, while 64 adds no
  // fixed-size target.
  const Case cases[] = {
      {0, 0, 0, kAlways, "NEON without AES is not Highway's NEON"},
      {aes, 0, 0, kAlways | HWY_NEON, "NEON with AES"},
      {aes | sve, 0, 64, kAlways | HWY_NEON | HWY_SVE, "SVE at 512 bits"},
      {aes | sve, 0, 32, kAlways | HWY_NEON | HWY_SVE | HWY_SVE_256, "SVE at 256 bits"},
      {aes | sve, sve2 | sveaes, 16, kAlways | HWY_NEON | HWY_SVE | HWY_SVE2 | HWY_SVE2_128, "SVE2 at 128 bits"},
      {aes | sve, sve2, 16, kAlways | HWY_NEON | HWY_SVE, "SVE2 without SVE-AES"},
  };
  for (const Case& c : cases) EXPECT_EQ(simd::arm64Targets(c.hwcap, c.hwcap2, c.sveBytes), c.want) << c.why;
}

// Highway's shared library, loaded on its own, decides the same among the
// targets this build compiles.
TEST(SimdRuntime, ThisMachineAsHighwaysLibrary) {
  void* lib = dlopen("libhwy.so.1", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) GTEST_SKIP() << "libhwy.so.1 not installed";
  // dlsym knows only the mangled name, here that of hwy::SupportedTargets().
  auto theirs = reinterpret_cast<int64_t (*)()>(dlsym(lib, "_ZN3hwy16SupportedTargetsEv"));
  ASSERT_NE(theirs, nullptr);
  // The mask drops targets that only one side knows because it was built with a different set.
  EXPECT_EQ(hwy::SupportedTargets() & HWY_TARGETS, theirs() & HWY_TARGETS);
  dlclose(lib);
}

TEST(SimdRuntime, DispatchFollowsTheTestHook) {
  const std::vector<int64_t> targets = hwy::SupportedAndGeneratedTargets();
  ASSERT_FALSE(targets.empty());
  for (const int64_t target : targets) {
    // Leaves a single target to choose from, so the dispatch must land on exactly that copy.
    hwy::SetSupportedTargetsForTest(target);
    EXPECT_EQ(HWY_DYNAMIC_DISPATCH(CompiledTarget)(), target) << hwy::TargetName(target);
  }
  // Zero ends the override, and the next dispatch detects the processor again.
  hwy::SetSupportedTargetsForTest(0);
  // the best one again: targets run from the lowest bit (best) up
  EXPECT_EQ(HWY_DYNAMIC_DISPATCH(CompiledTarget)(), targets.front());
}

TEST(SimdRuntime, AlignedBlocks) {
  std::vector<hwy::AlignedFreeUniquePtr<double[]>> blocks;
  for (size_t n : {1, 3, 64, 1000, 100000}) {
    blocks.push_back(hwy::AllocateAligned<double>(n));
    double* p = blocks.back().get();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % HWY_ALIGNMENT, 0u) << n;
    // Writing all n doubles shows that the whole block is usable, not just its aligned start.
    std::memset(p, 0xA5, n * sizeof(double));
  }
  // a caller's allocator gets back the block it gave
  struct Counts { int allocs = 0, frees = 0; } counts;
  auto alloc = [](void* opaque, size_t bytes) { ++static_cast<Counts*>(opaque)->allocs; return std::malloc(bytes); };
  auto release = [](void* opaque, void* block) { ++static_cast<Counts*>(opaque)->frees; std::free(block); };
  {
    // The inner scope destroys p before the counts are compared; its deleter calls release with
    // the same &counts.
    auto p = hwy::AllocateAligned<float>(10, alloc, release, &counts);
    ASSERT_NE(p.get(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p.get()) % HWY_ALIGNMENT, 0u);
  }
  EXPECT_EQ(counts.allocs, 1);
  EXPECT_EQ(counts.frees, 1);
}

}  // namespace runtime_test
#endif  // HWY_ONCE
