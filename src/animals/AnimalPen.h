#pragma once
// One animal pen, built when the farm starts from a child of the pens controller's AnimalGroup
// and kept in memory only: its cells on the animal layer (the first is the key of its stored
// record) and the animal object that walks in it.
#include <utility>
#include <vector>

#include "host/scene/ObjectRef.h"
#include "store/CellPos.h"

struct AnimalPen {
  /// The pen's cells on the animal tile layer; the first one is the pen's key.
  std::vector<CellPos> tilePositions;
  /// An animal lives in the pen.
  bool isOccupied = false;
  /// The animal's object: it carries an AnimalBehavior and a child named "stateSign".
  host::ObjectRef Animal;
  /// The stored record could not be read, or names an animal the catalogue does not have: the
  /// pen stands still (no growth, no taps) and its record is never written, so what the store
  /// holds is never replaced by a guess. It is read again the next time the farm starts.
  bool sinLeer = false;

  AnimalPen(std::vector<CellPos> positions, host::ObjectRef animal)
      : tilePositions(std::move(positions)), Animal(std::move(animal)) {}

  bool contiene(const CellPos& cell) const {
    for (const CellPos& c : tilePositions)
      if (c == cell) return true;
    return false;
  }
};
