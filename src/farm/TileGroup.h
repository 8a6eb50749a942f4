#pragma once
// One block of locked land that can be bought: four plots, two by two, listed as
// (a, b), (a + 1, b), (a, b + 1), (a + 1, b + 1) from its corner (a, b); the last one is the
// block's label cell, where its countdown label stands while it is being built.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "host/scene/ObjectRef.h"
#include "store/CellPos.h"

struct TileGroup {
  /// The block's four cells, in the order above.
  std::array<CellPos, 4> tilePositions;
  /// Set when the block's construction starts; the block is then never offered again.
  bool isUnlocked = false;
  /// The countdown labels shown for the block (weak: a label may have removed itself).
  std::vector<host::ObjectRef> textosInstanciados;

  /// The block whose corner is (a, b).
  static TileGroup Bloque(std::int32_t a, std::int32_t b) {
    TileGroup g;
    g.tilePositions = {CellPos{a, b, 0}, CellPos{a + 1, b, 0}, CellPos{a, b + 1, 0}, CellPos{a + 1, b + 1, 0}};
    return g;
  }
  /// The label cell.
  const CellPos& CeldaEtiqueta() const { return tilePositions[3]; }
  /// True when `cell` is one of the block's four cells.
  bool Contiene(const CellPos& cell) const {
    return std::find(tilePositions.begin(), tilePositions.end(), cell) != tilePositions.end();
  }
};
