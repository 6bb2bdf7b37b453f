// File, table and key=value helpers.
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "utility.h"

// Reads and writes files in single calls: raw bytes, lists of numbers or strings, fixed-size
// tables, tab-split rows and key=value pairs, plus an in-place XOR of a buffer. Most functions
// open through openFile, which reports a failed open itself, so they use the handle untested, and
// they close it before returning. The line-based fileRead feeds both the tab-split table and the
// key=value reader. No state is kept between calls.
static const char* const SOURCE_PATH = "lib/utility/utility";

FILE* openFile(const char* path, const char* mode) {
  FILE* fp = std::fopen(path, mode);
  if (fp == NULL) myExitf("Cannot open file %s (line %d of %s)", path, 100, SOURCE_PATH);
  return fp;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

void fileWrite(const char* path, const void* data, long len) {
  // Binary mode keeps the bytes as given where text mode would translate newlines. A len of zero
  // or less still creates or empties the file.
  FILE* fp = openFile(path, "wb");
  if (len > 0) std::fwrite(data, 1, len, fp);
  std::fclose(fp);
}

void fileWrite(const char* path, double x) {
  FILE* fp = openFile(path, "w");
  // %g keeps six significant digits, so 1234567 is written as 1.23457e+06.
  std::fprintf(fp, "%g\n", x);
  std::fclose(fp);
}

void fileWrite(const char* path, float x) { fileWrite(path, static_cast<double>(x)); }

void fileWrite(const char* path, const std::vector<int>& v) {
  FILE* fp = openFile(path, "w");
  for (int x : v) std::fprintf(fp, "%d\n", x);
  std::fclose(fp);
}

void fileWrite(const char* path, const std::vector<std::string>& v) {
  FILE* fp = openFile(path, "w");
  // c_str() ends at the first zero byte, so a string holding one is written only up to there.
  for (const std::string& s : v) std::fprintf(fp, "%s\n", s.c_str());
  std::fclose(fp);
}

void logVar(double x, const char* path) {
  // Append mode adds one line per call and creates the file on the first.
  FILE* fp = openFile(path, "a");
  std::fprintf(fp, "%lf\n", x);
  std::fclose(fp);
}

void logVar(float x, const char* path) {
  FILE* fp = openFile(path, "a");
  std::fprintf(fp, "%f\n", x);
  std::fclose(fp);
}

void logVar(int x, const char* path) {
  FILE* fp = openFile(path, "a");
  std::fprintf(fp, "%d\n", x);
  std::fclose(fp);
}

void vecWrite(const int* v, int n, const char* path) {
  std::ofstream out(path);
  if (!out) {
    std::cout << "Error: Cannot open \"" << path << "\"!" << std::endl;
    std::string msg = std::string("Cannot open \"") + path + "\"!";
    fisError(msg.c_str());
  }
  // All values go on one line, unlike the vector overload of fileWrite; an n of zero writes just
  // the newline.
  for (int i = 0; i < n; i++) out << v[i] << " ";
  out << "\n";
}

void strVecPrint(std::vector<std::string> list, const char* name, const char* path) {
  // A null or empty path selects the console. With a path, an empty list gives an empty file and
  // no message.
  if (path != NULL && path[0] != '\0') {
    FILE* fp = openFile(path, "w");
    for (const std::string& s : list) std::fprintf(fp, "%s\n", s.c_str());
    std::fclose(fp);
    return;
  }
  if (list.empty()) {
    mexPrintf("%s has zero element!\n", name);
    return;
  }
  for (size_t i = 0; i < list.size(); i++) std::cout << name << "[" << i << "] = " << list[i] << std::endl;
}

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

template <class T>
static void readBinValues(const char* path, T* buf, int n) {
  FILE* fp = openFile(path, "rb");
  if (n > 0) {
    // n counts values, not bytes, and they are taken in the machine's own size and byte order.
    size_t got = std::fread(buf, sizeof(T), n, fp);
    (void)got;  // a short file leaves the rest of buf as it was
  }
  std::fclose(fp);
}

void readBinTable(const char* path, double* buf, int n) { readBinValues(path, buf, n); }
void readBinTable(const char* path, int* buf, int n) { readBinValues(path, buf, n); }

void readTxtTable(const char* path, double* buf, int n) {
  FILE* fp = openFile(path, "r");
  // The newline in the format matches any run of whitespace, so values may share a line. The first
  // one that does not parse ends the loop, and the rest of buf keeps its contents.
  for (int i = 0; i < n; i++)
    if (std::fscanf(fp, "%lf\n", &buf[i]) != 1) break;
  std::fclose(fp);
}

void readTxtTable(const char* path, int* buf, int n) {
  FILE* fp = openFile(path, "r");
  for (int i = 0; i < n; i++)
    if (std::fscanf(fp, "%d\n", &buf[i]) != 1) break;
  std::fclose(fp);
}

template <class T>
static void readTableByExtension(const char* path, T* buf, int n, int line) {
  std::string ext = getExtName(path);
  if (ext == "bin" || ext == "BIN") {
    // The type of buf picks the double or int overload here and in the text branch.
    readBinTable(path, buf, n);
  } else if (ext == "txt" || ext == "TXT") {
    readTxtTable(path, buf, n);
  } else {
    myExitf("Error in reading %s: The only allowed extensions are \"txt\" and \"bin\" (line %d of %s)", path, line,
            SOURCE_PATH);
  }
}

void readTable(const char* path, double* buf, int n) { readTableByExtension(path, buf, n, 624); }
void readTable(const char* path, int* buf, int n) { readTableByExtension(path, buf, n, 614); }

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

void getLineInFile(const char* path, int lineNo, char* line) {
  FILE* fp = openFile(path, "r");
  line[0] = '\0';
  // Each round overwrites line, so the last one read remains. A lineNo of zero or less reads
  // nothing and gives an empty string.
  for (int i = 0; i < lineNo; i++) {
    if (std::fgets(line, 999, fp) == NULL) {
      std::fclose(fp);
      line[0] = '\0';
      myExitf("Cannot read line %d of %s: the file has %d lines (line %d of %s)", lineNo, path, i, 166,
              SOURCE_PATH);
    }
  }
  std::fclose(fp);
  size_t len = std::strlen(line);
  if (len > 0 && line[len - 1] == '\n') line[len - 1] = '\0';
}

long getFileSize(const char* path) {
  FILE* fp = openFile(path, "r");
  std::fseek(fp, 0, SEEK_END);
  long size = std::ftell(fp);
  std::fclose(fp);
  return size;
}

long getFileSize(FILE* fp) {
  // The position is put back at the end, so fileRead can measure the file and then read it from
  // the start.
  long position = std::ftell(fp);
  std::fseek(fp, 0, SEEK_END);
  long size = std::ftell(fp);
  std::fseek(fp, position, SEEK_SET);
  return size;
}

bool fileExist(const char* path) {
  if (path == NULL) return false;
  // Existence is judged by opening for reading, so a file that may not be read counts as absent.
  FILE* fp = std::fopen(path, "r");
  if (fp == NULL) return false;
  std::fclose(fp);
  return true;
}

// Each read takes up to 999 characters, so a longer line counts once per
// 999 characters.
int getFileLineCount(const char* path) {
  FILE* fp = openFile(path, "r");
  char buf[1000];
  int count = 0;
  while (std::fgets(buf, sizeof buf, fp) != NULL) count++;
  std::fclose(fp);
  return count;
}

char* fileRead(const char* path, long& len) {
  FILE* fp = openFile(path, "rb");
  len = getFileSize(fp);
  if (len < 0) len = 0;
  // malloc(0) may return null, which would pass for lack of memory, so an empty file still gets
  // one byte. The caller releases the block with free.
  char* data = static_cast<char*>(std::malloc(len > 0 ? len : 1));
  if (data == NULL) {
    std::fclose(fp);
    myExitf("Not enough memory to read %s (line %d of %s)", path, 217, SOURCE_PATH);
  }
  // len ends as the count of bytes really read, which may be below the measured size.
  len = static_cast<long>(std::fread(data, 1, len, fp));
  std::fclose(fp);
  return data;
}

void fileRead(const char* path, std::string& text) {
  FILE* fp = openFile(path, "rb");
  text.clear();
  char chunk[4096];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, fp)) > 0) text.append(chunk, got);
  std::fclose(fp);
}

// Numbers in format until the first that does not parse.
template <class T>
static void readNumbers(const char* path, std::vector<T>& v, const char* format) {
  FILE* fp = openFile(path, "r");
  // Old contents are dropped first. With "%d", the text "1 2 x 3" gives 1 and 2.
  v.clear();
  T x;
  while (std::fscanf(fp, format, &x) == 1) v.push_back(x);
  std::fclose(fp);
}

void fileRead(const char* path, std::vector<int>& v) { readNumbers(path, v, "%d"); }

void fileRead(const char* path, std::vector<float>& v) { readNumbers(path, v, "%f"); }

void fileRead(const char* path, std::vector<std::string>& lines, char commentChar) {
  const int bufSize = 100000;
  FILE* fp = openFile(path, "r");
  lines.clear();
  std::vector<char> buf(bufSize);
  while (std::fgets(buf.data(), bufSize, fp) != NULL) {
    std::string line(buf.data());
    // A full buffer without a newline means the line goes on, and its remainder arrives as a
    // separate entry.
    if (static_cast<int>(line.size()) == bufSize - 1 && line.back() != '\n')
      mexPrintf("Warning: Array is likely too small for reading string from %s!!! (line %d of file %s)\n", path, 715,
                SOURCE_PATH);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // Tested after the newline is removed, so blank lines drop out. A commentChar of '\0' filters
    // nothing, as line never contains a zero byte.
    if (!line.empty() && line[0] != commentChar) lines.push_back(line);
  }
  std::fclose(fp);
}

std::vector<std::vector<std::string>> fileRead(const char* path) {
  std::vector<std::string> lines;
  fileRead(path, lines, '\0');
  std::vector<std::vector<std::string>> table(lines.size());
  for (size_t i = 0; i < lines.size(); i++) string2token(lines[i], '\t', table[i], 0);
  return table;
}

void myGets(char* line) {
  if (std::fgets(line, 256, stdin) == NULL) myExitf("Error reading string (line %d of %s)", 9, SOURCE_PATH);
}

void keyValuePairRead(const char* path, std::vector<std::string>& keys, std::vector<std::string>& values) {
  std::vector<std::string> lines;
  fileRead(path, lines, '\0');
  for (std::string line : lines) {
    size_t comment = line.find('%');
    // A '%' cuts the line wherever it stands, even inside a value: "a = 5 % b" gives key "a" and
    // value "5".
    if (comment != std::string::npos) line.erase(comment);
    stringTrimLeadingTrailingBlank(line);
    size_t equal = line.find('=');
    if (equal == std::string::npos) continue;
    // The split is at the first '=', so "x=a=b" gives key "x" and value "a=b".
    std::string key = line.substr(0, equal);
    std::string value = line.substr(equal + 1);
    stringTrimLeadingTrailingBlank(key);
    stringTrimLeadingTrailingBlank(value);
    // Both vectors grow together, so equal indexes stay paired. They are not cleared, and repeated
    // keys stay as separate entries.
    keys.push_back(key);
    values.push_back(value);
  }
}

// ---------------------------------------------------------------------------
// XOR encoding
// ---------------------------------------------------------------------------

void encodeXor(char* buf, int len, const char* key, int keyLen) {
  // Without this check a keyLen of zero would reach the modulo below.
  if (key == NULL || keyLen < 1) utility_detail::fatalAt("encodeXor needs a key of at least one byte", 242);
  // The key restarts every keyLen bytes: with keyLen 3, buf[4] meets key[1]. XOR undoes itself, so
  // a second call with the same key restores buf.
  for (int i = 0; i < len; i++) buf[i] = static_cast<char>(buf[i] ^ key[i % keyLen]);
}
