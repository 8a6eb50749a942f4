/*
 * Stores tiles in one flat array that covers a box of cells, converts between world positions and
 * cells, and draws the tiles in a fixed order. setTile() grows the box when a tile lands outside
 * it; grow() then moves the tiles and calls rebuildDrawOrder(), because every array index may have
 * changed. appendDraw() walks that order and turns each index back into a cell. The box, the array
 * and the draw order must therefore change together, and count_ must match the number of filled
 * slots.
 */
#include "host/tilemap/Tilemap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>

#include "host/scene/Scene.h"
#include "host/ui/Widget.h"

namespace host {
namespace {

// Floors `v`, except that a value within kEdge of a whole number counts as that number: the
// float rounding of stored positions must not push a corner across the edge it lies on.
constexpr double kEdge = 1e-5;
// A point beyond the range of a cell coordinate (or not a number) gives the farthest cell on
// that side: converting such a value to int would be undefined.
int toCellCoordinate(double v) {
  constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  // NaN lies on neither side, so it gets cell coordinate 0.
  if (std::isnan(v)) return 0;
  if (v <= kMin) return std::numeric_limits<int>::min();
  if (v >= kMax) return std::numeric_limits<int>::max();
  return static_cast<int>(v);
}

// With kEdge at 0.00001, 2.999995 counts as 3, while 2.9999 is too far from 3 and floors to 2.
// Negative values go down as well: -0.5 gives -1, where a plain cast would give 0.
int snapFloor(double v) {
  const double r = std::round(v);
  if (std::abs(v - r) < kEdge) return toCellCoordinate(r);
  return toCellCoordinate(std::floor(v));
}

}  // namespace

Tilemap::Tilemap(GridShape shape, Vec2 cellSize) : shape_(shape), cellSize_(cellSize) {
  // Written as a negated test so that NaN is caught along with zero and negative sizes;
  // worldToCell() divides by these values.
  if (!(cellSize_.x > 0)) cellSize_.x = 1;
  if (!(cellSize_.y > 0)) cellSize_.y = 1;
}

// A map without an object sits at the world's zero point, so the cell conversions work before it
// is attached.
Vec3 Tilemap::origin() const { return hasObject() ? object().position() : Vec3{}; }

bool Tilemap::inside(Cell c) const {
  // In 64 bits: the box's end may lie one past the largest int.
  using W = std::int64_t;
  return c.x >= minX_ && W(c.x) < W(minX_) + sizeX_ && c.y >= minY_ && W(c.y) < W(minY_) + sizeY_ &&
         c.z >= minZ_ && W(c.z) < W(minZ_) + sizeZ_;
}

// Like inside() but without z: true for a column of the box whatever the layer, and whether or not
// a tile is there.
bool Tilemap::covers(Cell c) const {
  using W = std::int64_t;
  return sizeX_ > 0 && c.x >= minX_ && W(c.x) < W(minX_) + sizeX_ && c.y >= minY_ && W(c.y) < W(minY_) + sizeY_;
}

// Both ends are inclusive. The range is that of the box, which doesn't shrink when tiles are
// removed, so it may be wider than the filled cells.
std::optional<Tilemap::CellRange> Tilemap::cellRange() const {
  if (sizeX_ == 0) return std::nullopt;
  return CellRange{minX_, minX_ + sizeX_ - 1, minY_, minY_ + sizeY_ - 1};
}

// x runs fastest, then y, then z. In a box starting at (0, 0, 0) with 4 by 3 cells a layer, cell
// (1, 2, 1) is at (1 * 3 + 2) * 4 + 1 = 21. The cell must be inside the box; nothing is checked
// here.
std::size_t Tilemap::indexOf(Cell c) const {
  return (static_cast<std::size_t>(c.z - minZ_) * sizeY_ + static_cast<std::size_t>(c.y - minY_)) *
             sizeX_ +
         static_cast<std::size_t>(c.x - minX_);
}

Tile Tilemap::tile(Cell cell) const { return inside(cell) ? cells_[indexOf(cell)] : nullptr; }

void Tilemap::setTile(Cell cell, Tile t) {
  if (!inside(cell)) {
    // Clearing a cell outside the box changes nothing, so it must not make the box grow.
    if (!t) return;
    grow(cell);
  }
  // Taken after grow(), which replaces the whole array and would leave an earlier reference
  // dangling.
  Tile& slot = cells_[indexOf(cell)];
  // Only a change between empty and filled moves the count; replacing one tile with another leaves
  // it alone.
  if (slot && !t) --count_;
  if (!slot && t) ++count_;
  slot = std::move(t);
}

// The box and the draw order stay, so filling the same cells again needs no growing.
void Tilemap::clearAll() {
  for (auto& t : cells_) t.reset();
  count_ = 0;
}

void Tilemap::grow(Cell c) {
  // A size of 0 means there is no box yet, and the minimum means nothing then: the new box is just
  // cell `c`.
  const int nMinX = sizeX_ ? std::min(minX_, c.x) : c.x;
  const int nMinY = sizeY_ ? std::min(minY_, c.y) : c.y;
  const int nMinZ = sizeZ_ ? std::min(minZ_, c.z) : c.z;
  const int nMaxX = sizeX_ ? std::max(minX_ + sizeX_ - 1, c.x) : c.x;
  const int nMaxY = sizeY_ ? std::max(minY_ + sizeY_ - 1, c.y) : c.y;
  const int nMaxZ = sizeZ_ ? std::max(minZ_ + sizeZ_ - 1, c.z) : c.z;
  const int nx = nMaxX - nMinX + 1, ny = nMaxY - nMinY + 1, nz = nMaxZ - nMinZ + 1;
  std::vector<Tile> next(static_cast<std::size_t>(nx) * ny * nz);
  for (int z = 0; z < sizeZ_; ++z)
    for (int y = 0; y < sizeY_; ++y)
      for (int x = 0; x < sizeX_; ++x) {
        const Cell old{minX_ + x, minY_ + y, minZ_ + z};
        const std::size_t to =
            (static_cast<std::size_t>(old.z - nMinZ) * ny + static_cast<std::size_t>(old.y - nMinY)) *
                nx +
            static_cast<std::size_t>(old.x - nMinX);
        // indexOf() still uses the old box here, so the members may be updated only after this
        // loop.
        next[to] = std::move(cells_[indexOf(old)]);
      }
  cells_ = std::move(next);
  minX_ = nMinX;
  minY_ = nMinY;
  minZ_ = nMinZ;
  sizeX_ = nx;
  sizeY_ = ny;
  sizeZ_ = nz;
  // Must come last: it reads the new array size, minimum and sizes.
  rebuildDrawOrder();
}

Cell Tilemap::worldToCell(Vec3 world) const {
  const Vec3 o = origin();
  const double dx = double(world.x) - o.x, dy = double(world.y) - o.y;
  Cell c;
  // The inverse of cellCenter(): there u is x - y and v is x + y, so half their sum gives x and
  // half their difference gives y. Adding 0.5 puts the centre in the middle of the floored range.
  // With cells of 2 by 1, the centre of (2, 1) is at (1, 1.5): u = 1, v = 3, and the floors of 2.5
  // and 1.5 give (2, 1) back.
  if (shape_ == GridShape::Isometric) {
    const double u = dx / (cellSize_.x * 0.5), v = dy / (cellSize_.y * 0.5);
    c.x = snapFloor((u + v) * 0.5 + 0.5);
    c.y = snapFloor((v - u) * 0.5 + 0.5);
  } else {
    c.x = snapFloor(dx / cellSize_.x);
    c.y = snapFloor(dy / cellSize_.y);
  }
  c.z = snapFloor(double(world.z) - o.z);
  return c;
}

Vec3 Tilemap::cellCenter(Cell c) const {
  const Vec3 o = origin();
  if (shape_ == GridShape::Isometric) {
    // Sums and differences of coordinates in double: in int they overflow at the far edges.
    return Vec3{static_cast<float>(o.x + (double(c.x) - double(c.y)) * cellSize_.x * 0.5),
                static_cast<float>(o.y + (double(c.x) + double(c.y)) * cellSize_.y * 0.5),
                static_cast<float>(o.z + double(c.z))};
  }
  return Vec3{static_cast<float>(o.x + (c.x + 0.5) * cellSize_.x),
              static_cast<float>(o.y + (c.y + 0.5) * cellSize_.y),
              static_cast<float>(o.z + double(c.z))};
}

Vec3 Tilemap::cellCorner(Cell c) const {
  const Vec3 o = origin();
  if (shape_ == GridShape::Isometric) {
    // The lowest point of the diamond, half a cell height below its centre. worldToCell() lands
    // exactly on a whole number here, which is why snapFloor() tolerates rounding.
    return Vec3{static_cast<float>(o.x + (double(c.x) - double(c.y)) * cellSize_.x * 0.5),
                static_cast<float>(o.y + (double(c.x) + double(c.y) - 1) * cellSize_.y * 0.5),
                static_cast<float>(o.z + double(c.z))};
  }
  return Vec3{static_cast<float>(o.x + double(c.x) * cellSize_.x),
              static_cast<float>(o.y + double(c.y) * cellSize_.y),
              static_cast<float>(o.z + double(c.z))};
}

void Tilemap::rebuildDrawOrder() {
  drawOrder_.resize(cells_.size());
  for (std::uint32_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = i;
  // Compare cell centres relative to the origin: the order does not depend on where the map is.
  auto key = [this](std::uint32_t i) {
    const int x = minX_ + static_cast<int>(i % sizeX_);
    const int y = minY_ + static_cast<int>((i / sizeX_) % sizeY_);
    const int z = minZ_ + static_cast<int>(i / (static_cast<std::uint32_t>(sizeX_) * sizeY_));
    const double cx = shape_ == GridShape::Isometric ? double(x - y) : double(x);
    const double cy = shape_ == GridShape::Isometric ? double(x + y) : double(y);
    // Lower layers come first, then cells higher up, then those further left, so later tiles cover
    // the ones behind. On an isometric map (1, 0) has cy = 1 and is drawn before (0, 0) with cy =
    // 0.
    return std::tuple<int, double, double>(z, -cy, cx);
  };
  std::sort(drawOrder_.begin(), drawOrder_.end(),
            [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
}

void Tilemap::appendDraw(const ScreenMapping& map, SizeI screen, float alpha, DrawList& list) const {
  const Color tint = fadeColor(color, alpha);
  if (tint.a == 0 || count_ == 0) return;
  for (std::uint32_t i : drawOrder_) {
    const Tile& t = cells_[i];
    if (!t || t->texture == kNoTexture || t->region.w <= 0 || t->region.h <= 0) continue;
    // Undoes indexOf(): the remainder by the row length gives x, the row within the layer gives y,
    // and whole layers give z.
    const Cell c{minX_ + static_cast<int>(i % sizeX_), minY_ + static_cast<int>((i / sizeX_) % sizeY_),
                 minZ_ + static_cast<int>(i / (static_cast<std::uint32_t>(sizeX_) * sizeY_))};
    WorldPose pose;
    pose.position = cellCenter(c);
    const Vec2 size = t->worldSize();
    // Places the rectangle so that the pivot falls on the cell's centre: a tile of 2 by 1 with
    // pivot (0.5, 0.5) starts at (-1, -0.5).
    const RectF local{-t->pivot.x * size.x, -t->pivot.y * size.y, size.x, size.y};
    DrawCommand cmd;
    cmd.kind = DrawKind::Sprite;
    Widget::toScreen(local, pose, map, cmd.dst, cmd.rotationDeg);
    // Skips tiles wholly off the screen; one that only touches an edge is still drawn.
    if (cmd.dst.x + cmd.dst.w < 0 || cmd.dst.y + cmd.dst.h < 0 || cmd.dst.x > screen.w ||
        cmd.dst.y > screen.h)
      continue;
    cmd.texture = t->texture;
    cmd.src = t->region;
    cmd.color = tint;
    list.push(cmd);
  }
}

void Tilemap::onAttach() { scene().tilemaps().add(this); }
// The scene's list was given this raw pointer in onAttach(), so it has to be taken out again here.
void Tilemap::onDetach() { scene().tilemaps().remove(this); }

}  // namespace host
