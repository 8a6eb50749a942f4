// The connection text, both ways. Any text parses to settings or a StoreException, never a
// crash; and any file path (the input taken as one) built into a text reads back as exactly
// that path, with the game's own settings: no folder name can add or change a setting.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/ConnectionText.h"
#include "store/StoreException.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    (void)store::ParseConnectionText(text);
  } catch (const StoreException&) {
  }
  // A path has no NUL and is not empty.
  if (text.empty() || text.find('\0') != std::string::npos) return 0;
  const store::ConnectionSettings s = store::ParseConnectionText(store::BuildConnectionText(text));
  if (s.file.string() != text || !s.exclusive || s.log != "0") std::abort();
  return 0;
}
