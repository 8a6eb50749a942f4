#pragma once
// A fresh temporary folder per test, removed afterwards; optionally made the data folder.
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A temporary folder that is also the game's data folder while it lives.
class TempDataFolder : public TempDir {
 public:
  TempDataFolder();
  ~TempDataFolder();
};

/// A fresh folder, named `name`, for pictures a test keeps for a person to look at after the
/// run. It lies in the folder the suite runs in (the build's own), not in the shared temporary
/// folder: other checkouts and builds run the same tests at the same time and would delete each
/// other's pictures. Each test gives its own name, since tests of one suite run side by side.
std::filesystem::path keptPicturesFolder(const std::string& name);

}  // namespace testing_support
