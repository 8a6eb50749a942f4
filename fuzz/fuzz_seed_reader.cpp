// The planted seed's JSON reader on any text: a seed or SemillaJsonError, never a crash; a seed
// it reads writes back to a text that reads as the same seed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/SemillaJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Semilla seed;
  try {
    seed = SemillaJson::Decode(text);
  } catch (const SemillaJsonError&) {
    return 0;
  }
  const Semilla again = SemillaJson::Decode(SemillaJson::Encode(seed));
  if (!(again == seed)) std::abort();
  return 0;
}
