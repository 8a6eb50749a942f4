#pragma once
// Every copy of the save the store takes aside (the damaged-records copy, the previous save,
// the save an import replaces, an export) is written the same way: SQLite's VACUUM INTO a
// temporary name beside the target ("<target>.nuevo"), then renamed into place. A game killed
// or a disk failing at any moment of the copy never leaves an empty or half copy under the
// target's name; at worst a temporary file, which the next copy to that name removes first.
#include <filesystem>

namespace store {

class StoreHandle;

/// A consistent single-file copy of the store open in `handle` (log merged), put at `target`
/// in one rename (replacing a file of that name). Throws StoreException, with the temporary
/// file removed, when any step fails. Two of the kill test's write points: before the copy
/// and before the rename.
void CopyStoreAside(StoreHandle& handle, const std::filesystem::path& target);

/// The temporary name `target` is written under.
std::filesystem::path CopyInProgressName(const std::filesystem::path& target);

}  // namespace store
