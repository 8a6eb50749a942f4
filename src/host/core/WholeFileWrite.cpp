#include "host/core/WholeFileWrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace host {
namespace {

// The system's text for an errno value read at the very call that failed (never later, when
// another call may have reset it to "Success").
std::string causeOf(int error) {
  return error != 0 ? std::strerror(error) : "the system gave no reason";
}

}  // namespace

std::filesystem::path partialFileName(const std::filesystem::path& file) {
  std::filesystem::path partial = file;
  partial += ".part";
  return partial;
}

std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path partial = partialFileName(file);
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return causeOf(errno);
  std::string cause;
  std::size_t done = 0;
  while (cause.empty() && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      cause = causeOf(errno);
    else if (n == 0)
      cause = causeOf(ENOSPC);  // a write that moves nothing: the disk takes no more
    else
      done += static_cast<std::size_t>(n);
  }
  if (cause.empty() && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
    cause = causeOf(errno);
  if (::close(fd) != 0 && cause.empty()) cause = causeOf(errno);
  std::error_code ec;
  if (cause.empty()) {
    std::filesystem::rename(partial, file, ec);
    if (ec) cause = ec.message();
  }
  if (!cause.empty()) std::filesystem::remove(partial, ec);
  return cause;
}

}  // namespace host
