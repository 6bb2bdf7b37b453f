// Stand-in for the two host calls, for library test programs only.
#include <cstdarg>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "hostStub.h"

std::string& hostStubOutput() {
  static std::string out;
  return out;
}

extern "C" int mexPrintf(const char* fmt, ...) {
  char buf[4096];
  va_list ap;
  va_start(ap, fmt);
  int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  hostStubOutput() += buf;
  return n;
}

extern "C" void mexErrMsgTxt(const char* text) { throw HostError(text); }
