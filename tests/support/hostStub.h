#ifndef VOXKIT_HOST_STUB_H
#define VOXKIT_HOST_STUB_H
#include <stdexcept>
#include <string>

// What the stand-in mexErrMsgTxt throws.
struct HostError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Everything printed through mexPrintf since the last clear.
std::string& hostStubOutput();

#endif
