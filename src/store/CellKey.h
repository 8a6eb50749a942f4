#pragma once
// The text key of a cell, "{x},{y},{z}" in decimal (no spaces, no leading zeros, "-" for
// negatives): the key of the plot and animal records. The cell (-3, 5, 0) is "-3,5,0".
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/CellPos.h"

/// A key text that does not start with three decimal 32-bit integers separated by commas.
class CellKeyError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

namespace CellKey {

/// The key of a cell.
std::string Serialize(const CellPos& posicion);

/// The cell of a key: the text is split at every comma and the first three parts are read as
/// decimal 32-bit integers, each with an optional leading "+" or "-"; parts after the third are
/// ignored ("1,2,3,4" is (1, 2, 3)). Throws CellKeyError when there are fewer than three parts
/// or one of them is not such a number (empty, spaces, letters, out of range).
CellPos Deserialize(std::string_view key);

}  // namespace CellKey
