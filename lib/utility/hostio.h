// The two host calls the libraries make: console print and error raise.
// Inside a module the host provides them; test programs link a small stand-in.
#ifndef VOXKIT_HOSTIO_H
#define VOXKIT_HOSTIO_H

extern "C" {
int mexPrintf(const char* fmt, ...);
void mexErrMsgTxt(const char* text);
}

#endif
