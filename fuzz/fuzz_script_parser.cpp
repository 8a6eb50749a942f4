// The headless driver's script parser on any text: it names a bad line or gives commands,
// never crashes; a good script's command lines carry their own line numbers in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/script/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const host::ParsedScript script = host::parseScript(text);
  if (script.ok()) {
    int last = 0;
    for (const host::ScriptCommand& c : script.commands) {
      if (c.line <= last) std::abort();
      last = c.line;
    }
  } else if (script.errorLine < 1) {
    std::abort();
  }
  return 0;
}
