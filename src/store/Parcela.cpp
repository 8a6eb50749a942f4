/*
 * Implements a plot's state changes and its two text conversions, cell to key through CellKey and
 * seed to JSON through SemillaJson. Only the object in memory changes; position and seed are kept
 * as text and decoded anew whenever they are asked for.
 */
#include "store/Parcela.h"

#include "store/CellKey.h"
#include "store/SemillaJson.h"

Parcela::Parcela(const CellPos& posicion)
    : PosicionSerializada(SerializarVector3Int(posicion)),
      Desbloqueado(true),
      Libre(true),
      MultiplicadorCrecimiento(1.0f) {}

std::string Parcela::SerializarVector3Int(const CellPos& posicion) { return CellKey::Serialize(posicion); }

CellPos Parcela::DeserializarVector3Int(std::string_view posicionSerializada) {
  return CellKey::Deserialize(posicionSerializada);
}

CellPos Parcela::GetPosicion() const { return DeserializarVector3Int(PosicionSerializada); }

// Replaces whatever was applied before instead of adding to it: with 60 seconds left, a new call
// with 30 leaves 30.
void Parcela::Fertilizar(std::int32_t id, float multiplicador, float time) {
  MultiplicadorCrecimiento = multiplicador;
  FertilizanteId = id;
  FertilizanteTimeRemain = time;
}

void Parcela::QuitarFertilizar() {
  MultiplicadorCrecimiento = 1.0f;
  FertilizanteId = 0;
  FertilizanteTimeRemain = 0.0f;
}

void Parcela::Desbloquear() {
  TiempoDesbloqueo = 0.0f;
  Desbloqueado = true;
  Construyendo = false;
}

std::optional<Semilla> Parcela::GetSemillaPlantada() const {
  if (!SemillaPlantadaJson || SemillaPlantadaJson->empty()) return std::nullopt;
  return SemillaJson::Decode(*SemillaPlantadaJson);
}

void Parcela::SetSemillaPlantada(const std::optional<Semilla>& semilla) {
  if (!semilla) {
    // GetSemillaPlantada reads this empty text and none alike, as no seed.
    SemillaPlantadaJson = std::string();
    return;
  }
  std::string text;
  SemillaJson::EncodeInto(*semilla, text);  // encode first: a failure leaves the plot as it was
  SemillaPlantadaJson = std::move(text);
}
