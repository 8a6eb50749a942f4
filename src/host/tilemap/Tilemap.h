#pragma once
// A grid of tiles (pictures) in the world. The grid starts at the map object's world position
// (its rotation and scale do not apply).
//
// Isometric (diamond) grid, the farm's: cells are diamonds `cellSize.x` wide and `cellSize.y`
// high (2 x 1 by default). With h = cellSize / 2:
//   centre(x, y) = origin + ((x - y) * h.x, (x + y) * h.y)
//   corner(x, y) = centre(x, y) - (0, h.y)      (the diamond's bottom vertex)
// so the point one cell height above a centre is the centre of (x + 1, y + 1): with the
// default size, one world unit above the centre of (x, y) lies in (x + 1, y + 1).
// worldToCell is the exact inverse: a point maps to the diamond it lies in, a point on an edge
// to the cell above it (the upper-right or upper-left neighbour), and centre and corner of a
// cell map back to that cell. (A point within 1e-5 of a cell fraction from an edge counts as
// on it, so the rounding of float positions never moves a corner into the wrong cell.)
//
// Rectangular grid: centre(x, y) = origin + ((x + 0.5) * w, (y + 0.5) * h), corner is the
// lower-left corner, origin + (x * w, y * h).
//
// Cell z is a layer number: centre z = origin z + z.
//
// Drawing: tiles are placed with their sprite's pivot on the cell centre and drawn back to
// front, cells higher on the screen first (lower cells later, so they overlap those behind).
// The whole map sorts among the world's pictures by its sorting layer and order, before any
// picture of the same layer and order.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/camera/ScreenMapping.h"
#include "host/core/Vec.h"
#include "host/render/Color.h"
#include "host/render/DrawList.h"
#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/tilemap/Cell.h"

namespace host {

enum class GridShape : std::uint8_t { Isometric, Rectangular };

class Tilemap : public Component {
 public:
  /// An empty map; a cell size that is not positive becomes 1.
  explicit Tilemap(GridShape shape = GridShape::Isometric, Vec2 cellSize = {2, 1});

  GridShape shape() const { return shape_; }
  /// Width and height of one cell in world units.
  Vec2 cellSize() const { return cellSize_; }

  /// The tile at `cell`, or nullptr.
  Tile tile(Cell cell) const;
  /// True when `cell` holds a tile.
  bool hasTile(Cell cell) const { return tile(cell) != nullptr; }
  /// Puts `tile` at `cell` (nullptr clears it).
  void setTile(Cell cell, Tile tile);
  /// Removes the tile at `cell`, if any.
  void clearTile(Cell cell) { setTile(cell, nullptr); }
  /// Removes every tile.
  void clearAll();
  /// Number of cells holding a tile.
  std::size_t tileCount() const { return count_; }

  /// The box of cells (x and y, both ends included) from the lowest to the highest cell that
  /// ever held a tile: the extent of the map.
  struct CellRange {
    int minX, maxX, minY, maxY;
  };
  /// The map's extent; none for a map that never held a tile.
  std::optional<CellRange> cellRange() const;
  /// True when `cell` (its x and y) lies within cellRange().
  bool covers(Cell cell) const;

  /// The cell a world point lies in (see the header comment for edges).
  Cell worldToCell(Vec3 world) const;
  /// The world centre of a cell.
  Vec3 cellCenter(Cell cell) const;
  /// The world corner of a cell (isometric: bottom vertex; rectangular: lower-left corner).
  Vec3 cellCorner(Cell cell) const;

  /// Tint of every tile.
  Color color{255, 255, 255, 255};
  int sortingLayer = 0;
  int sortingOrder = 0;

  /// Appends the draw commands of the tiles on screen, back to front.
  void appendDraw(const ScreenMapping& map, SizeI screen, float alpha, DrawList& list) const;

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  bool inside(Cell c) const;
  std::size_t indexOf(Cell c) const;
  void grow(Cell c);
  void rebuildDrawOrder();
  Vec3 origin() const;

  GridShape shape_;
  Vec2 cellSize_;
  // Tiles live in one dense box of cells that grows to hold every cell ever set, so a lookup
  // is an index and drawing walks a precomputed back-to-front order.
  int minX_ = 0, minY_ = 0, minZ_ = 0;
  int sizeX_ = 0, sizeY_ = 0, sizeZ_ = 0;
  std::vector<Tile> cells_;
  std::vector<std::uint32_t> drawOrder_;
  std::size_t count_ = 0;
};

}  // namespace host
