// The cell key reader ("x,y,z") on any text: a cell or CellKeyError; a cell it reads writes
// back to a key that reads as the same cell.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "store/CellKey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CellPos cell;
  try {
    cell = CellKey::Deserialize(text);
  } catch (const CellKeyError&) {
    return 0;
  }
  const CellPos again = CellKey::Deserialize(CellKey::Serialize(cell));
  if (again.x != cell.x || again.y != cell.y || again.z != cell.z) std::abort();
  return 0;
}
