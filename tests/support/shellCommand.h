// Shell commands of the tests: quoting a word, and whether an outside tool
// a test compares with is installed (the test skips with its reason if not).
#ifndef VOXKIT_SHELL_COMMAND_H
#define VOXKIT_SHELL_COMMAND_H

#include <cstdlib>
#include <string>

// One shell word holding the text as it is (a path with spaces or quotes).
inline std::string shellQuoted(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

inline bool toolInstalled(const std::string& name) {
  return std::system(("command -v " + shellQuoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

#endif
