/*
 * Keeps the player as one document per key, and every change, however small, reads that document,
 * alters a copy and writes the whole of it back. Public operations take the repository lock and do
 * their work inside store::Guarded, which turns a failure into a log line and a neutral result.
 * They call one another while holding the lock, so it has to be a recursive mutex. Setters of
 * single values go through SaveSingleValue; the four that notify listeners pass through
 * SaveNotifiedValue first, which opens a SaveScope around the change.
 */
#include "store/PlayerEntityRepository.h"

#include <stdexcept>

#include "host/Log.h"
#include "store/DocumentFields.h"
#include "store/RepositoryGuard.h"
#include "store/SaveScope.h"

namespace {

constexpr const char* kCollection = "Player";

// The stored document: every property under its own name, in declaration order.
std::string toDocument(const Player& p) {
  // The names here must match those read in fromDocument, so a new field has to be added in both
  // places, and in NewPlayer if it does not start at zero.
  return store::DocumentWriter()
      .Int("Id", p.Id)
      .Int("Agua", p.Agua)
      .Int("Monedas", p.Monedas)
      .Int("PiezasDes", p.PiezasDes)
      .Float("Tiempo", p.Tiempo)
      .Float("CooldownBarco", p.CooldownBarco)
      .Float("CooldownMina", p.CooldownMina)
      .Float("CooldownPozo", p.CooldownPozo)
      .Int("Level", p.Level)
      .Int("Experience", p.Experience)
      .Int("NivelAgua", p.NivelAgua)
      .Int("NivelMina", p.NivelMina)
      .Int("NivelBarco", p.NivelBarco)
      .OptionalText("UltimaConexion", p.UltimaConexion)
      .Int("DiaActualRacha", p.DiaActualRacha)
      .Finish();
}

Player fromDocument(std::string_view text, std::int32_t key) {
  store::DocumentReader r(text, kCollection);
  Player p;
  p.Id = key;  // the stored key is the record's key
  p.Agua = r.Int32("Agua");
  p.Monedas = r.Int32("Monedas");
  p.PiezasDes = r.Int32("PiezasDes");
  p.Tiempo = r.Float("Tiempo");
  p.CooldownBarco = r.Float("CooldownBarco");
  p.CooldownMina = r.Float("CooldownMina");
  p.CooldownPozo = r.Float("CooldownPozo");
  p.Level = r.Int32("Level");
  p.Experience = r.Int32("Experience");
  p.NivelAgua = r.Int32("NivelAgua");
  p.NivelMina = r.Int32("NivelMina");
  p.NivelBarco = r.Int32("NivelBarco");
  p.UltimaConexion = r.OptionalText("UltimaConexion");
  p.DiaActualRacha = r.Int32("DiaActualRacha");
  return p;
}

}  // namespace

// Holding the lock across the check and the construction keeps two threads that arrive together
// from each creating an instance.
PlayerEntityRepository& PlayerEntityRepository::Instance() {
  std::lock_guard lock(_dbLock);
  if (!_instance) _instance = new PlayerEntityRepository();  // lives for the whole process
  return *_instance;
}

// Fields not set here keep the zero or none of Player's own initializers. The clock starts at
// 43200 game seconds, which is 12 hours (12 * 3600).
Player PlayerEntityRepository::NewPlayer() {
  Player p;
  p.Id = DefaultPlayerId;
  p.Agua = 200;
  p.Monedas = 500;
  p.PiezasDes = 1;
  p.Tiempo = 43200.0f;
  p.CooldownBarco = 300.0f;
  p.CooldownMina = 300.0f;
  p.CooldownPozo = 0.0f;
  p.Level = 1;
  return p;
}

std::string PlayerEntityRepository::StartingDocument() { return toDocument(NewPlayer()); }

ReadResult<Player> PlayerEntityRepository::TryGetPlayer(std::int32_t playerId) {
  std::lock_guard lock(_dbLock);
  // The lambda yields only Absent or Found; the default ReadResult passed as fallback is what a
  // caller gets as a failed read.
  return store::Guarded("Error al obtener el jugador: ", ReadResult<Player>{}, [&] {
    std::optional<std::string> doc = Collection(kCollection).Find(std::int64_t{playerId});
    if (!doc) return ReadResult<Player>{ReadOutcome::Absent, std::nullopt};
    return ReadResult<Player>{ReadOutcome::Found, fromDocument(*doc, playerId)};
  });
}

// Absent and Failed both become none here, so code that would write a replacement record must ask
// TryGetPlayer instead.
std::optional<Player> PlayerEntityRepository::GetPlayer(std::int32_t playerId) {
  return store::RecordOrNone(TryGetPlayer(playerId));
}

std::optional<Player> PlayerEntityRepository::GetOrCreatePlayer() {
  std::lock_guard lock(_dbLock);
  return store::Guarded("", std::optional<Player>{}, [&]() -> std::optional<Player> {
    ReadResult<Player> found = TryGetPlayer(DefaultPlayerId);
    if (found.found()) return found.record;
    Player fresh = NewPlayer();
    // Only a store known to hold no player gets the new one: after a failed read the stored
    // player may well exist, and saving would replace the real save with a new game.
    if (found.absent()) SavePlayer(fresh);
    // SavePlayer absorbs its own failure and returns nothing, so the new player is handed out even
    // when that write did not succeed.
    return fresh;
  });
}

void PlayerEntityRepository::SavePlayer(const Player& player) {
  host::log::info("Accedido a Player");
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al guardar el jugador: ", [&] {
    const std::string doc = toDocument(player);
    // The key comes from the record itself: a Player left with its default Id of 0 would be stored
    // under 0, where GetOrCreatePlayer does not look.
    Collection(kCollection).Upsert(std::int64_t{player.Id}, doc);
  });
}

// The lock spans the read and the write, so two additions cannot start from the same count: with 3
// tokens, adding 2 and 1 from two threads ends at 6.
void PlayerEntityRepository::addPiezasDes(std::int32_t i) {
  std::lock_guard lock(_dbLock);
  store::Guarded("", [&] {
    std::optional<Player> player = GetPlayer(DefaultPlayerId);
    if (!player)
      throw std::runtime_error("no hay jugador " + std::to_string(DefaultPlayerId) + " en la base de datos");
    player->PiezasDes += i;
    SavePlayer(*player);
  });
}

// Once player 1 is deleted, the next GetOrCreatePlayer finds it absent and saves a new player.
void PlayerEntityRepository::DeletePlayer(std::int32_t playerId) {
  std::lock_guard lock(_dbLock);
  store::Guarded("Error al eliminar el jugador: ",
                 [&] { Collection(kCollection).Delete(std::int64_t{playerId}); });
}

// The record is read afresh under the lock, so an older Player copy held by a caller cannot bring
// back outdated values of other fields.
template <class SetField>
void PlayerEntityRepository::SaveSingleValue(std::int32_t playerId, SetField&& setField,
                                             const ChangeNotification* notification, std::int32_t notifiedValue,
                                             std::int32_t Player::*notifiedField) {
  std::lock_guard lock(_dbLock);
  store::Guarded("", [&] {
    std::optional<Player> player = GetPlayer(playerId);
    if (!player) return;
    // Must be taken before setField, which overwrites the value in place. With 500 coins stored
    // and 450 being saved, listeners hear 450 now and 500 again if the action is undone.
    const std::int32_t before = notifiedField ? (*player).*notifiedField : 0;
    setField(*player);
    // Raising before the save means a listener that throws leaves the lambda with nothing written;
    // a listener that reads the store at this point still gets the old value.
    if (notification) {
      notification->Raise(notifiedValue);
      // An undone action announces the stored value again, so the counters show it.
      store::SaveScope::OnUndo([notification, before] { notification->Raise(before); });
    }
    SavePlayer(*player);
  });
}

void PlayerEntityRepository::SaveNotifiedValue(std::int32_t playerId, std::int32_t Player::*field, std::int32_t value,
                                               const ChangeNotification& notification) {
  // A value the counters show, saved on its own, is an action of its own: when its save fails,
  // the counters are told the stored value again.
  store::SaveScope paso;
  // The scope must already be open here, because SaveSingleValue registers its undo step in it.
  // The field pointer serves twice: the lambda sets through it, and the last argument lets the old
  // value be read.
  SaveSingleValue(
      playerId, [&](Player& p) { p.*field = value; }, &notification, value, field);
}

// Value and id are both std::int32_t, so swapped arguments compile and would look up a player by
// the coin count; the same holds for the other integer setters.
void PlayerEntityRepository::SavePlayerCoins(std::int32_t monedas, std::int32_t playerId) {
  SaveNotifiedValue(playerId, &Player::Monedas, monedas, OnMonedasChanged);
}

void PlayerEntityRepository::SavePlayerAgua(std::int32_t agua, std::int32_t playerId) {
  SaveNotifiedValue(playerId, &Player::Agua, agua, OnAguaChanged);
}

void PlayerEntityRepository::SavePlayerExperience(std::int32_t experience, std::int32_t playerId) {
  SaveNotifiedValue(playerId, &Player::Experience, experience, OnExperienciaChanged);
}

void PlayerEntityRepository::SavePlayerLevel(std::int32_t level, std::int32_t playerId) {
  SaveNotifiedValue(playerId, &Player::Level, level, OnNivelChanged);
}

// With a null notification no undo step is registered, and the trailing 0 goes unused.
void PlayerEntityRepository::SavePlayerTiempo(float tiempo, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.Tiempo = tiempo; }, nullptr, 0);
}

// The level is stored as given; keeping it within 0 to 3 is up to the caller.
void PlayerEntityRepository::SavePlayerWaterLevel(std::int32_t nivelAgua, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.NivelAgua = nivelAgua; }, nullptr, 0);
}

void PlayerEntityRepository::SavePlayerMinaLevel(std::int32_t nivelMina, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.NivelMina = nivelMina; }, nullptr, 0);
}

void PlayerEntityRepository::SavePlayerBarcoLevel(std::int32_t nivelBarco, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.NivelBarco = nivelBarco; }, nullptr, 0);
}

void PlayerEntityRepository::SaveCooldownPozo(float cooldown, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.CooldownPozo = cooldown; }, nullptr, 0);
}

void PlayerEntityRepository::SaveCooldownMina(float cooldown, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.CooldownMina = cooldown; }, nullptr, 0);
}

void PlayerEntityRepository::SaveCooldownBarco(float cooldown, std::int32_t playerId) {
  SaveSingleValue(playerId, [&](Player& p) { p.CooldownBarco = cooldown; }, nullptr, 0);
}

// Both fields change in one lambda and so in one write, which keeps a new date from being stored
// with the previous day count.
void PlayerEntityRepository::SaveStreak(const std::string& ultimaConexion, std::int32_t diaActualRacha,
                                        std::int32_t playerId) {
  SaveSingleValue(playerId,
                  [&](Player& p) {
                    p.UltimaConexion = ultimaConexion;
                    p.DiaActualRacha = diaActualRacha;
                  },
                  nullptr, 0);
}
