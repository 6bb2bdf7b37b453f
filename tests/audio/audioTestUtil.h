// Helpers shared by the audio library tests.
#ifndef VOXKIT_AUDIO_TEST_UTIL_H
#define VOXKIT_AUDIO_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hostStub.h"

// The message thrown by the fatal-error path, or "" when nothing was thrown.
inline std::string fatalMessage(const std::function<void()>& run) {
  try {
    run();
  } catch (const char* msg) {
    return msg;
  }
  return "";
}

// The text raised through the host's error exit, or "" when nothing was raised.
inline std::string hostErrorMessage(const std::function<void()>& run) {
  try {
    run();
  } catch (const HostError& e) {
    return e.what();
  }
  return "";
}

// 16-bit style integer sine (rounded half away from zero).
inline std::vector<int> intSine(int n, double fs, double freq, double amplitude, double phase = 0) {
  std::vector<int> x(n);
  for (int i = 0; i < n; i++) x[i] = (int)std::lround(amplitude * std::sin(2 * M_PI * freq * i / fs + phase));
  return x;
}

#endif
