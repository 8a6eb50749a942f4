/*
 * Flushes a file's data through a short-lived read-only descriptor, closed whether or not the
 * flush succeeded.
 */
#include "host/core/FileDataSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace host {

bool syncFileData(const char* file) noexcept {
  const int fd = ::open(file, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fdatasync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace host
