/*
 * Turns a cell into comma-separated text and back. Deserialize cuts the text at commas and hands
 * each part to readPart, which accepts it only if the whole part is one number; both report a bad
 * key with the same error.
 */
#include "store/CellKey.h"

#include <charconv>

namespace CellKey {
namespace {

std::int32_t readPart(std::string_view part, std::string_view key) {
  std::string_view digits = part;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  std::int32_t value = 0;
  // from_chars reads an optional '-' itself; a '+' was taken off above, a second sign fails.
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The size difference shows that a '+' was removed: "+-5" leaves "-5", which from_chars would
  // accept, so it is refused here.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
      (part.size() != digits.size() && !digits.empty() && digits.front() == '-'))
    throw CellKeyError("la clave de celda \"" + std::string(key) + "\" no tiene tres enteros");
  return value;
}

}  // namespace

std::string Serialize(const CellPos& posicion) {
  return std::to_string(posicion.x) + "," + std::to_string(posicion.y) + "," + std::to_string(posicion.z);
}

CellPos Deserialize(std::string_view key) {
  std::int32_t values[3];
  std::string_view rest = key;
  for (int i = 0; i < 3; ++i) {
    size_t comma = rest.find(',');
    // Only the third part may end without a comma: "1,2" fails at i = 1.
    if (comma == std::string_view::npos && i < 2)
      throw CellKeyError("la clave de celda \"" + std::string(key) + "\" no tiene tres enteros");
    values[i] = readPart(rest.substr(0, comma), key);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return CellPos{values[0], values[1], values[2]};
}

}  // namespace CellKey
