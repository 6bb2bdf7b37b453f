// String and string-vector helpers.
#ifndef VOXKIT_UTILITY_STRINGUTIL_H
#define VOXKIT_UTILITY_STRINGUTIL_H

#include <string>
#include <vector>

// Declares text helpers for C arrays and string vectors; naming the directory entry type here
// spares includers <dirent.h>, since only a pointer to it is passed.
struct dirent;

int isBlank(char ch);
int taone(const struct dirent* entry);
void strRep(char* s, char from, char to);
const char* getExtName(const char* path);
void cutTrailingBlank(char* s);
// out receives a new[] array that the caller must release with delete[]; its earlier value is
// overwritten, not freed.
void str2Lower(const char* in, char*& out);
int str2tokenNum(const char* s, int len);
void fileListRecursive(std::vector<std::string>& list, char* dir, const char* ext);

// A non-zero append keeps the tokens already present; empty text adds none.
void string2token(const std::string& text, char sep, std::vector<std::string>& tokens, int append);
void stringReplace(std::string& text, const std::string& from, const std::string& to);
void stringToLowerCase(std::string& s);
void stringToUpperCase(std::string& s);
void stringTrimLeadingTrailingBlank(std::string& s);
void strVecJoin(const std::vector<std::string>& list, const char* sep, std::string& out);
void intVecJoin(const std::vector<int>& list, const char* sep, std::string& out);
void strVecRemoveEmptyElement(std::vector<std::string>& list);
int strVecLinSearchFirstMatch(const std::vector<std::string>& list, const std::string& text);
// matchPos 0: contains, 1: begins with, 2: first occurrence ends the element,
// 3: equal.
void strVecLinSearch(const std::vector<std::string>& list, const std::string& text, std::vector<int>& indices,
                     int matchPos);
// The list must be sorted ascending. A non-zero prefix accepts elements that begin with text; zero
// demands equality.
void strVecBinSearch(const std::vector<std::string>& list, const std::string& text, std::vector<int>& indices,
                     int prefix);
// Both bounds are inclusive, and lo > hi gives -1.
int strVecBinSearchSub0(const std::vector<std::string>& list, int lo, int hi, const std::string& text);
int strVecBinSearchSub1(const std::vector<std::string>& list, int lo, int hi, const std::string& text);
void getAllLatticePath(const std::vector<std::vector<std::string>>& lattice, std::vector<std::string>& paths);

#endif
