/*
 * Writes a script to a file named after the process, runs it through a pipe and turns the printed
 * text into doubles. A failed start or a nonzero exit status is reported as a failure of the
 * running test.
 */
#include "octaveOracle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifndef OCTAVE_CLI
#define OCTAVE_CLI "octave-cli"
#endif

bool octaveAvailable() { return access(OCTAVE_CLI, X_OK) == 0; }

std::vector<double> octaveValues(const std::string& script) {
  std::string path = "oracle_" + std::to_string(getpid()) + ".m";
  // The temporary stream closes at the end of this statement, so the script is complete before
  // Octave opens it.
  std::ofstream(path) << script << "\n";
  std::string command = std::string(OCTAVE_CLI) + " --no-gui --norc --no-history --quiet " + path + " 2>/dev/null";
  std::vector<double> values;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == NULL) {
    ADD_FAILURE() << "cannot run " << command;
    return values;
  }
  std::string out;
  char buf[4096];
  size_t got;
  while ((got = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, got);
  int status = pclose(pipe);
  std::remove(path.c_str());
  EXPECT_EQ(status, 0) << "octave failed on:\n" << script;
  std::istringstream in(out);
  // Tokens go through strtod because it also accepts NaN and Inf, which stream extraction into a
  // double does not.
  std::string token;
  while (in >> token) values.push_back(std::strtod(token.c_str(), NULL));
  return values;
}
