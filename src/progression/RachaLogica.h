#pragma once
// The daily login streak: the first time the farm starts on a new calendar day, the streak
// screen offers that day's reward. Seven days with rising coins (100, 200, 500, 1000, 2000,
// 5000, 5000); the next calendar day after the last claim continues the streak, a gap starts it
// again at day 1, and after day 7 it starts again at day 1. A day counts only once claimed.
//
// Host calls: at creation it takes the player repository; when first active it decides the day
// from the host's calendar (the programs' --date sets it) with CheckLogin. The check runs once
// per start of the farm.
//
// The screen (`menuRacha`) holds a child "BotonesRecompensas" with the seven day slots, day 1
// first; the second child of each slot is that day's claim button, which holds a text label
// object (the first label found inside it) that the streak sets.
//
// One claim per offer: a second press, or a press of another day's button, pays nothing.
#include <array>
#include <cstdint>
#include <optional>

#include "host/core/Date.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class AnimSumOro;
class PlayerEntityRepository;
struct Player;

class RachaLogica : public host::Component {
 public:
  /// The streak screen (layout).
  host::ObjectRef menuRacha;
  /// Where the coin gain of a claim floats (layout).
  host::Handle<AnimSumOro> AnimaO;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Today's local date, set when a day is decided.
  host::Date Today;
  /// The streak day decided today.
  std::int32_t CurrentStreakDay = 0;

  /// The coins of streak days 1 to 7.
  static constexpr std::array<std::int32_t, 7> kRecompensas{100, 200, 500, 1000, 2000, 5000, 5000};
  /// Coins of a streak day; 0 outside 1 to 7.
  static std::int32_t Recompensa(std::int32_t day);

  /// Decides today's streak day from the player's last claim and offers it (see the top).
  void CheckLogin();
  /// Shows the screen for `day`: slots before it read "reclamado", its own "reclamar" and can
  /// be pressed; both screen flags are set.
  void GiveReward(std::int32_t day);
  /// A claim button: pays the reward of `day` and saves the streak (today, the day decided),
  /// then clears both screen flags. Only the day on offer, and only once.
  void claimReward(std::int32_t day);
  /// Floats the coin gain `dinero` on AnimaO.
  void claimAnimation(std::int32_t dinero);

  /// True while a reward is on offer and not yet claimed.
  bool RecompensaPendiente() const { return pendiente_; }

 protected:
  void onCreate() override;
  void onStart() override;

 private:
  // Player 1 as stored, created on an empty store; none when the store cannot be read (then
  // nothing is offered or paid, so the real coins are never counted from a new player's).
  std::optional<Player> LeerJugador();
  host::GameObject* Boton(std::int32_t day) const;
  // The claim's store writes, in one commit: the coins (when it pays) and the streak.
  void GuardarReclamo(std::optional<std::int32_t> monedasNuevas);

  bool pendiente_ = false;
};
