#pragma once
// A fresh temporary folder per test, removed afterwards; optionally made the data folder.
#include <filesystem>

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

}  // namespace testing_support
