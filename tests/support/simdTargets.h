// Runs a check once under every SIMD target compiled in and supported by
// this machine, as the runtime dispatch would pick it, then restores the
// normal choice. The check gets the target's name for its messages.
#ifndef VOXKIT_SIMDTARGETS_H
#define VOXKIT_SIMDTARGETS_H

#include <hwy/highway.h>
#include <hwy/targets.h>

#include <cstdint>
#include <string>

template <class Check>
void forEachSimdTarget(Check check) {
  for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
    hwy::SetSupportedTargetsForTest(target);
    check(std::string(hwy::TargetName(target)));
  }
  hwy::SetSupportedTargetsForTest(0);
}

#endif
