#pragma once
// One animal pen's record, stored in the "Animal" collection under the key of the pen's first
// cell, also for a pen with no animal yet (TipoAnimal 0). None of its operations touches the store.
#include <cstdint>
#include <string>
#include <string_view>

#include "store/CellPos.h"

struct Animal {
  std::string PosicionSerializada;  ///< the pen's cell key, "x,y,z"; the record's key
  std::int32_t TipoAnimal = 0;      ///< kind of animal (1 chicken, 2 pig, 3 cow ...); 0 for an empty pen
  float Edad = 0.0f;                ///< growth time in the current phase, game seconds
  std::int32_t faseCrecimiento = 0; ///< growth phases completed
  bool SenalComida = false;         ///< the animal is asking for food

  /// Every field zero, false or none (the store fills in what it read).
  Animal() = default;
  /// A new pen record for a cell and a kind: age 0, phase 0, no food sign.
  Animal(const CellPos& posicion, std::int32_t tipo);

  /// The key of a cell, "x,y,z" (CellKey::Serialize).
  static std::string SerializarVector3Int(const CellPos& posicion);
  /// The cell of a key (CellKey::Deserialize); throws CellKeyError for a malformed key.
  static CellPos DeserializarVector3Int(std::string_view posicionSerializada);
  /// The cell of this record's key; throws CellKeyError for a malformed key.
  CellPos GetPosicion() const;

  bool operator==(const Animal&) const = default;
};
