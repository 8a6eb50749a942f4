/*
 * Makes a uniquely named folder that lives as long as its object, optionally set as the host's
 * data folder for that time, and prepares emptied folders for pictures that outlast the run.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/DataFolder.h"

namespace testing_support {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "granja-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, so the path is stored only
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempDataFolder::TempDataFolder() { host::setDataFolder(path()); }
// Runs before the base destructor, so the data folder is unset while the directory still exists.
TempDataFolder::~TempDataFolder() { host::setDataFolder({}); }

std::filesystem::path keptPicturesFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::current_path() / "kept-pictures" / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace testing_support
