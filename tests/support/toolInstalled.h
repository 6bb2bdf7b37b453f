// Whether a program is on the PATH, for tests that compare with an outside
// tool and skip with their reason where it is missing.
#ifndef VOXKIT_TOOL_INSTALLED_H
#define VOXKIT_TOOL_INSTALLED_H

#include <cstdlib>
#include <string>

inline bool toolInstalled(const std::string& name) {
  return std::system(("command -v '" + name + "' >/dev/null 2>&1").c_str()) == 0;
}

#endif
