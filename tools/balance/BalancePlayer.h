#pragma once
// A player of the balance runs. Each look at the farm it does every useful thing there is, in
// the order a player would (screens in the way first, then the well, the ripe, thirsty and
// withered crops, the free plots, the pens, the missions, land and the well's upgrade), through
// taps on map cells and presses of named buttons only, deciding from what the screen shows
// (the counters, the plots' and pens' signs, the marks) and the live records behind them.
//
// A careful player looks every few frames; a casual one every 20 real seconds. Both choose the
// crop and the animal that earn most per minute at their level and cadence (Economics.h). The
// minigames are left alone: a fishing round or a mine level asks for a player's attention in
// real time, which these players give to the farm.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BalanceGame.h"
#include "FarmCounters.h"
#include "PlotViews.h"
#include "store/CellPos.h"

namespace layout::farm {
struct CropContent;
struct AnimalContent;
}  // namespace layout::farm

namespace balance {

/// The newcomer (Newcomer.h) plays at a person's pace; the other two are BalancePlayers.
enum class Style : std::uint8_t { Careful, Casual, Newcomer };

/// Real seconds between two looks (the newcomer: its mean reaction delay).
double cadenceOf(Style style);
const char* nameOf(Style style);

class BalancePlayer {
 public:
  BalancePlayer(BalanceGame& game, Style style);

  Counters counters() const;
  /// Whether a look now would find anything useful to do (the idle measure of both players).
  bool hasSomethingUseful() const;
  /// One look: does everything useful. Returns the number of actions taken.
  int look();

  /// Tilled plots (free or planted), as the player counts them.
  int plots() const;
  /// The well's upgrade level, as the shop's stars show it.
  int wellLevel() const { return wellLevel_; }
  Style style() const { return style_; }

  /// What was bought and done so far, for the report.
  struct Tally {
    int harvests = 0, waterings = 0, clearings = 0, plantings = 0, wellUses = 0;
    int animalsBought = 0, feedings = 0, releases = 0, missionsClaimed = 0, blocksBought = 0, wellUpgrades = 0;
    int confirmations = 0;  ///< purchases the game asked about and the player confirmed
  };
  const Tally& tally() const { return tally_; }

 private:
  enum class PenWants : std::uint8_t { Nothing, Buying, Feeding, Releasing };
  struct PenView {
    CellPos cell;
    PenWants wants = PenWants::Nothing;
    int type = 0;
  };

  std::vector<PlotView> plotViews() const;
  std::vector<PenView> penViews() const;
  bool screenInTheWay() const;
  bool wellReady() const;
  bool raining() const;
  int wateringCost() const;
  const layout::farm::CropContent* cropToPlant(const Counters& c) const;
  bool mayPlant(const Counters& c, const std::vector<PlotView>& plots) const;
  const layout::farm::AnimalContent* animalToBuy(const Counters& c) const;
  int coinsToKeep(const Counters& c) const;
  std::optional<CellPos> blockForSale() const;
  bool upgradePays(const Counters& c) const;
  bool missionsWaiting() const;

  int closeScreens();
  int useWell();
  int workPlots();
  int workPens();
  int claimMissions();
  int buyLand();
  int upgradeWell();
  bool plant(const CellPos& cell, const layout::farm::CropContent& crop);
  /// Every purchase goes through here: the buy button, and the confirmation when the game asks.
  bool buy(const std::string& button);
  void settle();  // the frames a closed screen needs before the map takes taps again

  BalanceGame& game_;
  Style style_;
  int wellLevel_ = 0;
  bool noTokens_ = false;           // a block's panel said there is no token to spend
  bool ignoreMissionMark_ = false;  // the last visit found nothing to claim under the mark
  Tally tally_;
};

}  // namespace balance
