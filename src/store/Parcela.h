#pragma once
// One farm plot's record, stored in the "Parcela" collection under its cell key
// `PosicionSerializada`. The planted crop lives inside it as JSON text (SemillaJson).
// None of its operations touches the store: the caller saves the record.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/CellPos.h"
#include "store/Semilla.h"

struct Parcela {
  std::string PosicionSerializada;         ///< the plot's cell key, "x,y,z"; the record's key
  bool Desbloqueado = false;               ///< the plot's land is unlocked
  bool Libre = false;                      ///< no crop occupies the plot
  float MultiplicadorCrecimiento = 0.0f;   ///< growth speed factor from fertilizer; 1.0 without
  float TiempoDesbloqueo = 0.0f;           ///< remaining construction time, game seconds
  bool Construyendo = false;               ///< the land is under construction
  std::int32_t FertilizanteId = 0;         ///< kind of fertilizer applied; 0 for none
  float FertilizanteTimeRemain = 0.0f;     ///< remaining fertilizer time, game seconds
  std::optional<std::string> SemillaPlantadaJson;  ///< the planted seed as JSON; none or "" for no seed

  /// Every field zero, false or none (the store fills in what it read).
  Parcela() = default;
  /// A new plot for a cell: unlocked, free, multiplier 1.0, no fertilizer, not under
  /// construction, no seed.
  explicit Parcela(const CellPos& posicion);

  /// The key of a cell, "x,y,z" (CellKey::Serialize).
  static std::string SerializarVector3Int(const CellPos& posicion);
  /// The cell of a key (CellKey::Deserialize); throws CellKeyError for a malformed key.
  static CellPos DeserializarVector3Int(std::string_view posicionSerializada);
  /// The cell of this plot's key; throws CellKeyError for a malformed key.
  CellPos GetPosicion() const;

  /// Applies a fertilizer: its kind, growth factor and duration in game seconds.
  void Fertilizar(std::int32_t id, float multiplicador, float time);
  /// Removes the fertilizer: factor 1.0, kind 0, no time left.
  void QuitarFertilizar();
  /// Finishes the land: unlocked, not under construction, no construction time left.
  void Desbloquear();

  /// The planted seed, decoded anew on each call; none when SemillaPlantadaJson is none or "".
  /// Throws SemillaJsonError when the text is not a seed object.
  std::optional<Semilla> GetSemillaPlantada() const;
  /// Stores the seed as JSON; with no seed, the empty text. Throws SemillaJsonError for a seed
  /// whose TiempoPasado is not a finite number.
  void SetSemillaPlantada(const std::optional<Semilla>& semilla);

  bool operator==(const Parcela&) const = default;
};
