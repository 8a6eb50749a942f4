#pragma once
// Flushing a file's written data to the disk from outside the code that writes it: a helper
// thread can make the slow wait for the disk before the writer's own sync, which then finds
// next to nothing left to flush.

namespace host {

/// Opens `file` for reading, flushes its data to the disk (fdatasync) and closes it. False when
/// the file cannot be opened or flushed (nothing else happens then). The file must be one no
/// process holds a POSIX lock on: closing any descriptor of a file drops the process's locks
/// on it.
bool syncFileData(const char* file) noexcept;

}  // namespace host
