#pragma once
// The newcomer in the mine: it watches the hook swing, picks the best prize whose line from
// the hook is clear (dynamite in the way is left alone, so is a prize behind another piece),
// and presses "¡Lanzar!" when the hook points at it (PersonPace's timing: on time or off by a
// slip, which turns into the angle the hook sweeps meanwhile). It shoots until the level ends,
// then presses "Cobrar y volver".
#include <cstdint>
#include <optional>

#include "BalanceGame.h"
#include "NewcomerHands.h"
#include "PersonPace.h"

namespace balance {

class NewcomerMine {
 public:
  NewcomerMine(BalanceGame& game, NewcomerHands& hands, PersonPace& pace) : game_(game), hands_(hands), pace_(pace) {}

  bool shown() const;
  /// One look at the mine while it is shown: the frames until the next.
  std::int64_t step();

  int levels() const { return levels_; }
  int coins() const { return coins_; }
  int shots() const { return shots_; }

 private:
  // The hook's pointing angle as drawn (degrees; 90 left ... 270 right).
  std::optional<float> hookAngle() const;
  // The angle at which to shoot for the best prize in clear line, none when none is left.
  std::optional<float> aim() const;

  BalanceGame& game_;
  NewcomerHands& hands_;
  PersonPace& pace_;
  std::optional<float> lastAngle_;
  std::optional<float> aim_;  // the prize's angle, and the slip of this shot in seconds
  double slip_ = 0;
  std::optional<host::Vec2> home_;
  std::int64_t readUntil_ = -1;
  int levels_ = 0, coins_ = 0, shots_ = 0;
};

}  // namespace balance
