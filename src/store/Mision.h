#pragma once
// One mission's record, stored in the "Mision" collection under `Id`. A tiered mission's target
// rises along `Escalado` after each claim until the last one is claimed. None of its operations
// touches the store.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Mision {
  /// The four states, exact texts.
  static constexpr const char* EstadoBloqueada = "Bloqueada";
  static constexpr const char* EstadoEnProgreso = "En Progreso";
  static constexpr const char* EstadoCompletada = "Completada";
  static constexpr const char* EstadoFallida = "Fallida";

  std::int32_t Id = 0;                            ///< key of the record, chosen by the creator
  std::string Titulo;                             ///< title shown in the menu
  std::int32_t NivelRequerido = 0;                ///< player level from which it can unlock
  std::optional<std::int32_t> RecompensaMonedas;  ///< coins per successful claim; none pays nothing
  std::int32_t ProgresoRequerido = 0;             ///< target of the current tier (or mission)
  std::int32_t ProgresoAcumulado = 0;             ///< progress so far in the current tier
  std::optional<float> LimiteTiempo;              ///< seconds left for a timed mission; none when untimed
  std::string Estado;                             ///< "Bloqueada", "En Progreso", "Completada" or "Fallida"
  std::optional<std::int32_t> IDDesbloqueo;       ///< what a special mission unlocks; 1 is the mine
  std::optional<std::vector<std::int32_t>> Escalado;  ///< the tiers' targets, first first; none when untiered
  std::optional<std::int32_t> NivelEscaladoActual;    ///< index of the current tier in Escalado
  bool Escalable = false;                         ///< the mission is tiered
  bool Especial = false;                          ///< it unlocks something instead of paying coins

  /// Nothing set (the store fills in what it read).
  Mision() = default;
  /// A plain mission, locked, no progress.
  Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::int32_t progresoRequerido,
         std::optional<std::int32_t> recompensaMonedas);
  /// A tiered mission, locked, no progress: target = first element of `escalado` (0 when the
  /// list is empty), tier 0.
  Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::vector<std::int32_t> escalado,
         std::optional<std::int32_t> recompensaMonedas);
  /// A timed mission: as a plain one, with `limiteTiempo` seconds to go.
  Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::int32_t progresoRequerido,
         std::optional<std::int32_t> recompensaMonedas, float limiteTiempo);
  /// A special mission: unlocks `idDesbloqueo` instead of paying coins.
  Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::int32_t progresoRequerido,
         std::optional<std::int32_t> idDesbloqueo, bool especial);

  /// Adds `cantidad` to the progress, in any state.
  void IncrementarProgreso(std::int32_t cantidad);
  /// Unlocks ("En Progreso") when `lvl` >= NivelRequerido and the state is exactly "Bloqueada".
  void Desbloquear(std::int32_t lvl);
  /// The claim step: false (nothing changes) while the progress is below the target; else
  /// moves to the next tier, or on the last tier completes the mission (a special one prints
  /// "Desbloqueaste {IDDesbloqueo}" on standard output), and returns true. Ignores the state.
  bool CompletarProgreso();
  /// For a timed mission, takes `deltaTime` seconds off the limit; at 0 or below the mission
  /// has failed ("Fallida"), whatever its state.
  void ActualizarTiempo(float deltaTime);

  bool operator==(const Mision&) const = default;
};
