#pragma once
// The player's record: everything the one player owns or has reached that is not a plot, an
// animal or a mission. Stored in the "Player" collection under `Id` (always 1).
#include <cstdint>
#include <optional>
#include <string>

struct Player {
  std::int32_t Id = 0;              ///< key of the record; always PlayerEntityRepository::DefaultPlayerId
  std::int32_t Agua = 0;            ///< water the player holds
  std::int32_t Monedas = 0;         ///< coins
  std::int32_t PiezasDes = 0;       ///< unlock tokens ("fichas de desbloqueo")
  float Tiempo = 0.0f;              ///< the game clock, in game seconds
  float CooldownBarco = 0.0f;       ///< remaining cooldown of the fishing minigame, seconds
  float CooldownMina = 0.0f;        ///< remaining cooldown of the mine minigame, seconds
  float CooldownPozo = 0.0f;        ///< the well's cooldown timer, seconds
  std::int32_t Level = 0;           ///< player level
  std::int32_t Experience = 0;      ///< experience points
  std::int32_t NivelAgua = 0;       ///< upgrade level of the well (0 to 3)
  std::int32_t NivelMina = 0;       ///< upgrade level of the mine (0 to 3)
  std::int32_t NivelBarco = 0;      ///< upgrade level of the boat (0 to 3)
  std::optional<std::string> UltimaConexion;  ///< last claimed streak day, "yyyy-MM-dd", or none
  std::int32_t DiaActualRacha = 0;  ///< current day of the daily streak

  /// Every field zero, false or none (the store fills in what it read).
  Player() = default;
  /// Every field from its parameter of the same name.
  Player(std::int32_t piezasdes, std::int32_t id, std::int32_t agua, std::int32_t monedas, float tiempo,
         float cooldownPozo, std::int32_t level, std::int32_t experience, float cooldownbarco,
         float cooldownmina, std::int32_t nivelAgua, std::int32_t nivelMina, std::int32_t nivelBarco,
         std::optional<std::string> ultimaConexion, std::int32_t diaActualRacha)
      : Id(id), Agua(agua), Monedas(monedas), PiezasDes(piezasdes), Tiempo(tiempo),
        CooldownBarco(cooldownbarco), CooldownMina(cooldownmina), CooldownPozo(cooldownPozo),
        Level(level), Experience(experience), NivelAgua(nivelAgua), NivelMina(nivelMina),
        NivelBarco(nivelBarco), UltimaConexion(std::move(ultimaConexion)), DiaActualRacha(diaActualRacha) {}

  bool operator==(const Player&) const = default;
};
