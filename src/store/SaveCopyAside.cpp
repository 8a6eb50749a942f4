#include "store/SaveCopyAside.h"

#include <sqlite3.h>

#include <system_error>

#include "store/StoreException.h"
#include "store/StoreFaults.h"
#include "store/StoreHandle.h"

namespace fs = std::filesystem;

namespace store {
namespace {

// The temporary copy and the rollback journal SQLite keeps beside it while it writes.
void removeInProgress(const fs::path& inProgress) {
  std::error_code ec;
  fs::remove(inProgress, ec);
  fs::remove(inProgress.string() + "-journal", ec);
}

}  // namespace

fs::path CopyInProgressName(const fs::path& target) { return target.string() + ".nuevo"; }

void CopyStoreAside(StoreHandle& handle, const fs::path& target) {
  const fs::path inProgress = CopyInProgressName(target);
  removeInProgress(inProgress);  // left by a copy that was killed: VACUUM INTO needs no file there
  try {
    StoreFaults::WritePoint();
    handle.CopyInto(inProgress.string());
  } catch (const StoreException&) {
    removeInProgress(inProgress);
    throw;
  }
  StoreFaults::WritePoint();
  std::error_code ec;
  fs::rename(inProgress, target, ec);
  if (ec) {
    const std::string cause = ec.message();  // before the clean-up resets `ec`
    removeInProgress(inProgress);
    throw StoreException("no se pudo poner la copia en " + target.string() + ": " + cause,
                         ec == std::errc::no_space_on_device ? SQLITE_FULL : SQLITE_CANTOPEN);
  }
}

}  // namespace store
