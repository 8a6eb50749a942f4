#pragma once
// A cell of a tile map grid. The game's own CellPos (in the store) converts to and from it.
#include <fmt/format.h>

namespace host {

struct Cell {
  int x = 0, y = 0, z = 0;
  constexpr Cell() = default;
  constexpr Cell(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Cell operator+(Cell o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr bool operator==(const Cell&) const = default;
};

}  // namespace host

/// Cells print as "(x, y, z)".
template <>
struct fmt::formatter<host::Cell> : fmt::formatter<int> {
  auto format(const host::Cell& c, format_context& ctx) const {
    return fmt::format_to(ctx.out(), "({}, {}, {})", c.x, c.y, c.z);
  }
};
