#pragma once
// The crop planted in a plot. It has no collection of its own: the plot keeps it as JSON text
// (SemillaJson), written by Parcela::SetSemillaPlantada and ParcelaRepository::PlantarSemilla.
#include <cstdint>
#include <optional>
#include <string>

struct Semilla {
  std::int32_t ID = 0;                    ///< crop id in the crop catalogue, from 1
  std::optional<std::string> Tipo;        ///< a label of the seed; the game passes "Default"
  std::int32_t Fase = 0;                  ///< growth phase, counted from 1
  bool Marchito = false;                  ///< the crop has withered
  float TiempoPasado = 0.0f;              ///< growth time spent in the current phase, game seconds
  bool Regada = false;                    ///< the crop has been watered
  bool SeñalAguaActiva = false;           ///< the water sign is showing
  bool SeñalCosecharActiva = false;       ///< the harvest sign is showing
  std::int32_t ExperienciaPorCosecha = 10;  ///< experience a harvest pays

  /// Id 0, no label, phase 0, 10 experience, the rest false or 0.
  Semilla() = default;
  /// A fresh seed of crop `id`: phase 1, 10 experience, not withered, watered or signalled.
  Semilla(std::int32_t id, std::string tipo);

  bool operator==(const Semilla&) const = default;
};
