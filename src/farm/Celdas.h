#pragma once
// The store's cells (CellPos) and the tile maps' cells (host::Cell) are the same three
// integers; these convert between them and print a cell the way the farm's log lines do.
#include <string>

#include <fmt/format.h>

#include "host/tilemap/Cell.h"
#include "store/CellPos.h"

namespace Celdas {

/// The tile-map cell of a store cell.
inline host::Cell AHost(const CellPos& c) { return host::Cell{c.x, c.y, c.z}; }
/// The store cell of a tile-map cell.
inline CellPos DeHost(const host::Cell& c) { return CellPos{c.x, c.y, c.z}; }
/// "(x, y, z)".
inline std::string Texto(const CellPos& c) { return fmt::format("({}, {}, {})", c.x, c.y, c.z); }

}  // namespace Celdas
