/*
 * Works out where persistent files go and counts finished writes. An override kept under a mutex
 * wins over the environment lookup, which is repeated on each call while no override is set. The
 * write counter is a separate atomic. Both return to their initial values through the Harness
 * resets registered here.
 */
#include "host/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "host/core/ProcessState.h"

namespace host {
namespace {
std::mutex folderMutex;
std::filesystem::path overrideFolder;
const ProcessReset resetOverride{[] { setDataFolder({}); }, ProcessState::Kind::Harness};
std::atomic<std::uint64_t> writes{0};
const ProcessReset resetWrites{[] { writes = 0; }, ProcessState::Kind::Harness};
}  // namespace

// Relaxed order is enough for a count; seeing a new value gives the reader no ordering over the
// data itself.
void noteDataWritten() { writes.fetch_add(1, std::memory_order_relaxed); }
std::uint64_t dataWrites() { return writes.load(std::memory_order_relaxed); }

std::filesystem::path defaultDataFolder() {
  // A variable that is set but empty counts as unset, so the next choice is tried.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "granja";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "granja";
  return std::filesystem::current_path() / "granja-data";
}

std::filesystem::path dataFolder() {
  std::filesystem::path folder;
  {
    std::lock_guard lock(folderMutex);
    folder = overrideFolder.empty() ? defaultDataFolder() : overrideFolder;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows up when the file opens
  return folder;
}

void setDataFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(folderMutex);
  overrideFolder = folder;
}

}  // namespace host
