#pragma once
// The farm controller's live plot records, keyed by cell, for the fixed grid of the farm:
// x from -7 to 3 and y from -6 to 6 (both ends included), z = 0 — 11 columns by 13 rows, 143
// plots. Walking the map goes x-major, y-minor (the order the grid is loaded in).
//
// Besides its record each entry remembers two things the record itself cannot say:
// - `leida`: false when the store could not be read for this cell. The entry then holds a
//   default record so the farm still plays, but it is never written back (the store may hold
//   the real plot) until a later load reads it.
// - `semillaDañada`: the stored seed text could not be decoded or names no crop of the
//   catalogue. Such a crop is left alone (not grown, tapped or watered) and its text is kept
//   as it is, so nothing stored is lost.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "farm/AvisoMarchitar.h"
#include "host/scene/ObjectRef.h"
#include "store/CellPos.h"
#include "store/Parcela.h"

class ParcelaMap {
 public:
  /// The grid's columns (x) and rows (y), both ends included.
  static constexpr std::int32_t kMinX = -7, kMaxX = 3;
  static constexpr std::int32_t kMinY = -6, kMaxY = 6;
  /// 11 columns of 13 rows.
  static constexpr std::size_t kColumns = kMaxX - kMinX + 1;
  static constexpr std::size_t kRows = kMaxY - kMinY + 1;
  /// Number of cells of the grid (143).
  static constexpr std::size_t kCapacity = kColumns * kRows;

  /// One cell of the grid.
  struct Entrada {
    CellPos celda;              ///< the cell (fixed for the slot)
    Parcela parcela;            ///< the live record (meaningful while `presente`)
    bool presente = false;      ///< a record is held for this cell
    bool leida = true;          ///< the record came from the store (or was created and saved)
    bool semillaDañada = false; ///< the seed text cannot be used (see the header comment)
    /// The signs and fertilizer effects standing on this plot, kept with it so removing them
    /// never searches the scene (many crops withering at once would walk it once each). They
    /// belong to the cell, not the record: put() and clear() leave them.
    std::vector<host::ObjectRef> señales, particulas;
    /// The warning on the plot's water sign, when it has one (empty once the sign is gone).
    host::Handle<AvisoMarchitar> aviso;
  };

  /// True when `cell` is a cell of the grid (z = 0 included).
  static bool EnRejilla(const CellPos& cell);
  /// The slot of a grid cell in walking order (the cell must be in the grid).
  static std::size_t Indice(const CellPos& cell);
  /// The cell of slot `index` (index below kCapacity).
  static CellPos CeldaDe(std::size_t index);

  ParcelaMap();

  /// The live record of a cell, or nullptr (no record, or a cell outside the grid).
  Parcela* find(const CellPos& cell);
  const Parcela* find(const CellPos& cell) const;
  /// The entry of a cell with a record, or nullptr.
  Entrada* entrada(const CellPos& cell);
  /// Puts a record under a cell, replacing what was held; false for a cell outside the grid.
  bool put(const CellPos& cell, Parcela parcela, bool leida);
  /// Number of cells holding a record.
  std::size_t size() const { return count_; }
  /// Forgets every record.
  void clear();

  /// Slot `index` in walking order; check `presente`.
  Entrada& slot(std::size_t index) { return slots_[index]; }
  const Entrada& slot(std::size_t index) const { return slots_[index]; }

 private:
  std::array<Entrada, kCapacity> slots_;
  std::size_t count_ = 0;
};
