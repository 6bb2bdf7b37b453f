// A fresh folder under /tmp for one test, removed with its contents when the
// object goes. While it lives, the library's error log is written there, so
// a test can read the log it caused without another process writing it.
#ifndef VOXKIT_PRIVATE_FOLDER_H
#define VOXKIT_PRIVATE_FOLDER_H

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "fatal.h"
#include "shellCommand.h"

class PrivateFolder {
 public:
  explicit PrivateFolder(const std::string& prefix) {
    std::string templ = "/tmp/" + prefix + "_XXXXXX";
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder from " + templ);
    path_ = name.data();
    utility_detail::setErrorLogFolder(path_);
  }
  ~PrivateFolder() {
    utility_detail::setErrorLogFolder("");
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // The error log the library writes while this folder lives.
  std::string errorLog() const { return file("error.log"); }
  // A shell command run with this folder as its home (and its runtime folder
  // where none is set), so that the programs it starts (Praat, espeak-ng's
  // audio library) leave their settings files here, not in the user's home.
  std::string withHome(const std::string& command) const {
    std::string env = "HOME=" + shellQuoted(path_);
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') env += " XDG_RUNTIME_DIR=" + shellQuoted(path_);
    return "export " + env + "; " + command;
  }

 private:
  std::string path_;
};

#endif
