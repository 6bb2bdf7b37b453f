// The libraries' two host calls, for stand-alone benchmark programs: printed
// text is dropped, an error is shown and ends the program.
#include <cstdio>
#include <cstdlib>

extern "C" int mexPrintf(const char* fmt, ...) {
  (void)fmt;
  return 0;
}

extern "C" void mexErrMsgTxt(const char* text) {
  std::fprintf(stderr, "%s\n", text);
  std::exit(1);
}
