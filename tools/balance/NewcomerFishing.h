#pragma once
// The newcomer on the boat: it reads the instructions and presses "Empezar", watches each fish
// come up its lane, judges from two glimpses when the fish will cross the yellow band and taps
// that half of the screen then (PersonPace's timing: on time or off by a slip), one thumb a
// lane, and goes back to the farm from the result.
#include <cstdint>
#include <vector>

#include "BalanceGame.h"
#include "NewcomerHands.h"
#include "PersonPace.h"
#include "host/scene/ObjectRef.h"

namespace balance {

class NewcomerFishing {
 public:
  NewcomerFishing(BalanceGame& game, NewcomerHands& hands, PersonPace& pace)
      : game_(game), hands_(hands), pace_(pace) {}

  /// Whether the fishing screen is shown.
  bool shown() const;
  /// One look at the screen while it is shown: the frames until the next.
  std::int64_t step();

  int rounds() const { return rounds_; }
  int wins() const { return wins_; }
  int fishTapped() const { return tapped_; }

 private:
  struct Fish {
    host::ObjectRef fish;
    float firstY = 0;
    std::int64_t firstFrame = 0;
    std::int64_t tapFrame = -1;  // planned from the second glimpse
    bool left = false;
  };
  std::int64_t leave(const char* button);

  BalanceGame& game_;
  NewcomerHands& hands_;
  PersonPace& pace_;
  std::vector<Fish> fish_;
  std::int64_t readUntil_ = -1;  // the start screen or a result, being read
  int rounds_ = 0, wins_ = 0, tapped_ = 0;
  bool roundSeen_ = false;
};

}  // namespace balance
