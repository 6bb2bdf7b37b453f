// Runs a script in octave-cli as a reference and reads back the numbers it
// prints, one per line.
#ifndef VOXKIT_TESTS_OCTAVE_ORACLE_H
#define VOXKIT_TESTS_OCTAVE_ORACLE_H

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

inline bool octaveAvailable() { return std::system("octave-cli --version >/dev/null 2>&1") == 0; }

// A row vector literal for a script.
template <class T>
std::string octaveVector(const std::vector<T>& v) {
  std::ostringstream s;
  s.precision(17);
  s << "[";
  for (const T& x : v) s << x << " ";
  s << "]";
  return s.str();
}

// Evaluates script (which prints with printf("%.17g\n", ...)) and returns the
// printed numbers.
inline std::vector<double> octaveNumbers(const std::string& script) {
  std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/utility_oracle_" +
                     std::to_string(static_cast<long>(::getpid())) + ".m";
  FILE* fp = std::fopen(path.c_str(), "w");
  std::fputs(script.c_str(), fp);
  std::fclose(fp);
  std::string command = "octave-cli -q --no-gui --norc " + path + " 2>/dev/null";
  std::vector<double> out;
  FILE* pipe = popen(command.c_str(), "r");
  char line[256];
  while (std::fgets(line, sizeof line, pipe) != NULL) out.push_back(std::strtod(line, NULL));
  pclose(pipe);
  std::remove(path.c_str());
  return out;
}

#endif
