// File, table and key=value helpers, and the XOR file encoding.
#ifndef VOXKIT_UTILITY_FILEIO_H
#define VOXKIT_UTILITY_FILEIO_H

#include <cstdio>
#include <string>
#include <vector>

FILE* openFile(const char* path, const char* mode);
void fileWrite(const char* path, const void* data, long len);
void fileWrite(const char* path, double x);
void fileWrite(const char* path, float x);
void fileWrite(const char* path, const std::vector<int>& v);
void fileWrite(const char* path, const std::vector<std::string>& v);
void logVar(double x, const char* path);
void logVar(float x, const char* path);
void logVar(int x, const char* path);
void vecWrite(const int* v, int n, const char* path);
void strVecPrint(std::vector<std::string> list, const char* name, const char* path);

void readBinTable(const char* path, double* buf, int n);
void readBinTable(const char* path, int* buf, int n);
void readTxtTable(const char* path, double* buf, int n);
void readTxtTable(const char* path, int* buf, int n);
void readTable(const char* path, double* buf, int n);
void readTable(const char* path, int* buf, int n);
// line must hold 999 characters; it receives line lineNo (from 1) without
// its newline. A file with fewer lines is fatal.
void getLineInFile(const char* path, int lineNo, char* line);
long getFileSize(const char* path);
long getFileSize(FILE* fp);
bool fileExist(const char* path);
int getFileLineCount(const char* path);
// Whole file in a malloc block of exactly its size (not terminated).
char* fileRead(const char* path, long& len);
void fileRead(const char* path, std::string& text);
void fileRead(const char* path, std::vector<int>& v);
void fileRead(const char* path, std::vector<float>& v);
// Non-empty lines not starting with commentChar, newline removed.
void fileRead(const char* path, std::vector<std::string>& lines, char commentChar);
// Lines split at tabs.
std::vector<std::vector<std::string>> fileRead(const char* path);
// line must hold 256 characters.
void myGets(char* line);
void keyValuePairRead(const char* path, std::vector<std::string>& keys, std::vector<std::string>& values);

// XORs buf with the key repeated; a key of no bytes is fatal.
void encodeXor(char* buf, int len, const char* key, int keyLen);

#endif
