#pragma once
// Writing a file the program makes whole (a screenshot, an exported copy) so that no empty or
// half file is ever left under its name: the bytes go to a temporary name beside it, every
// write, the flush to the disk and the close are checked (a full disk often shows only at the
// close), and only then is the file renamed into place. A failure names the cause in the
// system's own words and leaves nothing behind under either name.
#include <filesystem>
#include <string>
#include <string_view>

namespace host {

/// Writes `bytes` as the whole of `file`, replacing an earlier file of that name. Returns ""
/// on success, else the cause (e.g. "No space left on device").
std::string writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

/// The temporary name `file` is written under first ("<file>.part").
std::filesystem::path partialFileName(const std::filesystem::path& file);

}  // namespace host
