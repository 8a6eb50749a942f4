#pragma once
// Reads and writes the one player's record in the "Player" collection and announces changes of
// coins, water, experience and level. Every operation holds the repository lock for its whole
// run, absorbs every failure (one error line, then a neutral result) and never throws.
//
// Use: `PlayerEntityRepository::Instance().GetOrCreatePlayer()`, then one single-value save
// with the new value and DefaultPlayerId. "Player or none" is std::optional<Player>; every
// returned Player is a fresh copy, changing it changes nothing stored until it is saved.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "store/ChangeNotification.h"
#include "store/DBConnection.h"
#include "store/Player.h"
#include "store/ReadResult.h"

class PlayerEntityRepository : public DBConnection {
 public:
  /// The id of the game's one player.
  static constexpr std::int32_t DefaultPlayerId = 1;

  /// The single instance, created (opening the store if needed) on first use; never replaced.
  static PlayerEntityRepository& Instance();

  /// Raised by SavePlayerCoins with the new coins, before the record is written.
  ChangeNotification OnMonedasChanged;
  /// Raised by SavePlayerAgua with the new water, before the record is written.
  ChangeNotification OnAguaChanged;
  /// Raised by SavePlayerExperience with the new experience, before the record is written.
  ChangeNotification OnExperienciaChanged;
  /// Raised by SavePlayerLevel with the new level, before the record is written.
  ChangeNotification OnNivelChanged;

  /// The stored player `playerId`; none when there is none, and none after a failed read
  /// ("Error al obtener el jugador: " + message).
  std::optional<Player> GetPlayer(std::int32_t playerId);
  /// Like GetPlayer, but tells "no record" (Absent) from "the read failed" (Failed).
  ReadResult<Player> TryGetPlayer(std::int32_t playerId);
  /// The stored player 1; when the store holds none, a new player (200 water, 500 coins,
  /// 1 token, clock 43200, boat and mine cooldowns 300, level 1, the rest 0 or none) that is
  /// saved. When the read failed, the new player is handed out but NOT saved, so a stored save
  /// that could not be read is never replaced. None only after a failure that is not the
  /// store's. Raises no notification.
  std::optional<Player> GetOrCreatePlayer();
  /// The record a new player starts with.
  static Player NewPlayer();
  /// The stored document of NewPlayer(): the starting value of each member of a damaged player.
  static std::string StartingDocument();
  /// Writes "Accedido a Player" (before taking the lock), then inserts or replaces the whole
  /// record under its Id ("Error al guardar el jugador: " on a store failure).
  void SavePlayer(const Player& player);
  /// Adds `i` (may be negative, no lower bound) to player 1's tokens and saves; with no stored
  /// player, changes nothing and writes "Error inesperado: " + a description.
  void addPiezasDes(std::int32_t i);
  /// Deletes the record ("Error al eliminar el jugador: " on a store failure).
  void DeletePlayer(std::int32_t playerId);

  // Single-value saves: re-read the stored record, set only their own field(s), raise their
  // notification (if any, with the given value, before writing) and save. Those that notify
  // (coins, water, experience, level) are a whole action of their own (store::SaveScope) or
  // join the open one: when it is undone, the notification is raised again with the stored
  // value. A missing record
  // (or a failed read) stops them: nothing written, nothing raised. A listener that fails stops
  // the write ("Error inesperado: " + its message).

  /// Sets Monedas; raises OnMonedasChanged.
  void SavePlayerCoins(std::int32_t monedas, std::int32_t playerId);
  /// Sets Agua; raises OnAguaChanged.
  void SavePlayerAgua(std::int32_t agua, std::int32_t playerId);
  /// Sets Experience; raises OnExperienciaChanged.
  void SavePlayerExperience(std::int32_t experience, std::int32_t playerId);
  /// Sets Level; raises OnNivelChanged.
  void SavePlayerLevel(std::int32_t level, std::int32_t playerId);
  /// Sets Tiempo (game seconds).
  void SavePlayerTiempo(float tiempo, std::int32_t playerId);
  /// Sets NivelAgua.
  void SavePlayerWaterLevel(std::int32_t nivelAgua, std::int32_t playerId);
  /// Sets NivelMina.
  void SavePlayerMinaLevel(std::int32_t nivelMina, std::int32_t playerId);
  /// Sets NivelBarco.
  void SavePlayerBarcoLevel(std::int32_t nivelBarco, std::int32_t playerId);
  /// Sets CooldownPozo (seconds).
  void SaveCooldownPozo(float cooldown, std::int32_t playerId);
  /// Sets CooldownMina (seconds).
  void SaveCooldownMina(float cooldown, std::int32_t playerId);
  /// Sets CooldownBarco (seconds).
  void SaveCooldownBarco(float cooldown, std::int32_t playerId);
  /// Sets UltimaConexion ("yyyy-MM-dd") and DiaActualRacha in one write.
  void SaveStreak(const std::string& ultimaConexion, std::int32_t diaActualRacha, std::int32_t playerId);

 private:
  friend struct StoreTestAccess;
  PlayerEntityRepository() = default;

  template <class SetField>
  void SaveSingleValue(std::int32_t playerId, SetField&& setField, const ChangeNotification* notification,
                       std::int32_t notifiedValue, std::int32_t Player::*notifiedField = nullptr);
  // A save of a value the counters show: an undone action announces the old value again.
  void SaveNotifiedValue(std::int32_t playerId, std::int32_t Player::*field, std::int32_t value,
                         const ChangeNotification& notification);

  static inline PlayerEntityRepository* _instance = nullptr;
  static inline std::recursive_mutex _dbLock;
};
