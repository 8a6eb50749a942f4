#pragma once
// What the farm did in one game, frame by frame, whoever played it: each crop planted,
// harvested, withered and cleared, with its minute, and each wait for water: a stretch in
// which a crop asks for water and the water counter cannot pay for a watering. It reads the
// live plot records after every frame (BalanceGame::watchFrames), so nothing done between two
// looks of a player is missed; while a minigame hides the farm nothing grows and nothing is
// counted.
//
// A player may say when it is away (looking away from the screen): a wait for water is not
// counted while it is away (it is not waiting), and a crop that withers after asking for water
// while the player was away is put down to that.
#include <cstdint>
#include <functional>
#include <vector>

#include "BalanceGame.h"
#include "farm/ParcelaMap.h"

namespace balance {

class FarmLedger {
 public:
  explicit FarmLedger(BalanceGame& game);
  FarmLedger(const FarmLedger&) = delete;
  FarmLedger& operator=(const FarmLedger&) = delete;

  /// True while the player looks away.
  void setAway(std::function<bool()> away) { away_ = std::move(away); }

  struct Crops {
    int planted = 0;
    int withered = 0;
    int witheredWhileAway = 0;     ///< it asked for water while the player looked away
    int witheredShortOfWater = 0;  ///< the counter could not pay while it asked (and not away)
    int harvested = 0;
  };
  /// Crops planted and withered in the first `minutes` of the game.
  Crops upTo(double minutes) const;
  /// Minutes until the first harvest; negative when there was none.
  double firstHarvestMinute() const { return firstHarvest_; }
  /// Minutes until the first crop was in the ground; negative when none was.
  double firstPlantingMinute() const { return firstPlanting_; }

  struct WaterWait {
    double startsAtMinute = 0;
    double seconds = 0;  ///< counted while the player was there
  };
  /// The longest wait for water that began at or after `fromMinute`, none when none did.
  WaterWait longestWaterWait(double fromMinute) const;
  const std::vector<WaterWait>& waterWaits() const { return waits_; }

 private:
  enum class Event : std::uint8_t { Planted, Withered, WitheredAway, WitheredShort, Harvested };
  struct Slot {
    bool seeded = false, withered = false, thirsty = false;
    bool awaySeen = false, shortSeen = false;  // while it asked for water
  };
  void watch();
  void look(std::size_t index, const ParcelaMap::Entrada& e, bool waterShort);
  void note(Event e) { events_.push_back({e, game_.frame()}); }

  BalanceGame& game_;
  std::function<bool()> away_;
  std::vector<Slot> slots_;
  std::vector<std::pair<Event, std::int64_t>> events_;
  double firstHarvest_ = -1, firstPlanting_ = -1;
  std::vector<WaterWait> waits_;
  bool waiting_ = false;
  bool waterShort_ = false;
  std::int64_t frames_ = 0;
};

}  // namespace balance
