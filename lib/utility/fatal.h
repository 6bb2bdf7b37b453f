// Fatal-error path, row-pointer matrices and the small system routines.
#ifndef VOXKIT_UTILITY_FATAL_H
#define VOXKIT_UTILITY_FATAL_H

#include <string>

#include "hostio.h"

// Writes "Error: <msg>" to the error log, prints where the log is, and throws
// a const char* holding a copy of msg that stays readable after unwinding.
[[noreturn]] void myExit(const char* msg);
// Formats the message printf-style (any length) and ends the call through
// myExit: the one way a library routine builds a fatal message.
[[noreturn]] void myExitf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void showErrorMsg(const char* msg);
// Raises msg through the host's error exit.
[[noreturn]] void fisError(const char* msg);

// Zero-filled rows of cols elements of elemSize bytes; NULL for 0 x 0.
void** fisCreateMatrix(int rows, int cols, int elemSize);
void fisFreeMatrix(void** m, int rows);
void** matCreate(int rows, int cols, int elemSize);
void matFree(float** m, int rows);

// Writes the temporary folder into dir.
void getTempDir(char* dir);
int pauseForInput();

namespace utility {
// Busy-waits for the given processor time.
void sleep(float seconds);
}  // namespace utility

namespace utility_detail {
// Prints msg through the host and ends the call with the host's error exit.
[[noreturn]] void endCallWithError(const char* msg);
// myExit with "<what> (line <line> of lib/utility/utility)".
[[noreturn]] void fatalAt(const std::string& what, int line);
// Folder of the error log; empty (the default) means the temporary folder.
// Tests point it at a folder of their own.
void setErrorLogFolder(const std::string& folder);
}  // namespace utility_detail

#endif
