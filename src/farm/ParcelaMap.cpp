/*
 * Stores plot records in a fixed array addressed by arithmetic on the cell, so a lookup needs no
 * search. Indice and CeldaDe are inverses, and the constructor gives each slot its cell once. The
 * lookups test the grid before indexing and hide slots whose presente is false, which lets clear
 * forget records without erasing them.
 */
#include "farm/ParcelaMap.h"

#include <utility>

bool ParcelaMap::EnRejilla(const CellPos& c) {
  return c.z == 0 && c.x >= kMinX && c.x <= kMaxX && c.y >= kMinY && c.y <= kMaxY;
}

std::size_t ParcelaMap::Indice(const CellPos& c) {
  // Cell (-7, -6) gives 0, (-6, -5) gives 13 + 1 = 14, and (3, 6) gives 10 * 13 + 12 = 142, the
  // last slot.
  return static_cast<std::size_t>(c.x - kMinX) * kRows + static_cast<std::size_t>(c.y - kMinY);
}

CellPos ParcelaMap::CeldaDe(std::size_t index) {
  return CellPos{kMinX + static_cast<std::int32_t>(index / kRows), kMinY + static_cast<std::int32_t>(index % kRows), 0};
}

ParcelaMap::ParcelaMap() {
  for (std::size_t i = 0; i < kCapacity; ++i) {
    slots_[i].celda = CeldaDe(i);
    slots_[i].señales.reserve(2);  // one sign at a time, and room for a reload's, unallocated
    slots_[i].particulas.reserve(2);
  }
}

Parcela* ParcelaMap::find(const CellPos& cell) {
  if (!EnRejilla(cell)) return nullptr;
  Entrada& e = slots_[Indice(cell)];
  return e.presente ? &e.parcela : nullptr;
}

const Parcela* ParcelaMap::find(const CellPos& cell) const {
  if (!EnRejilla(cell)) return nullptr;
  const Entrada& e = slots_[Indice(cell)];
  return e.presente ? &e.parcela : nullptr;
}

ParcelaMap::Entrada* ParcelaMap::entrada(const CellPos& cell) {
  if (!EnRejilla(cell)) return nullptr;
  Entrada& e = slots_[Indice(cell)];
  return e.presente ? &e : nullptr;
}

bool ParcelaMap::put(const CellPos& cell, Parcela parcela, bool leida) {
  if (!EnRejilla(cell)) return false;
  Entrada& e = slots_[Indice(cell)];
  // Tested before presente is set, so replacing a held record does not count the cell twice.
  if (!e.presente) ++count_;
  e.parcela = std::move(parcela);
  e.presente = true;
  e.leida = leida;
  e.semillaDañada = false;
  return true;
}

void ParcelaMap::clear() {
  for (Entrada& e : slots_) {
    e.presente = false;
    e.leida = true;
    e.semillaDañada = false;
  }
  count_ = 0;
}
