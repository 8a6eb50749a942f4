#pragma once
// The newcomer: a person's first hours at a person's pace. It follows the first-steps guide
// (taps where the glove points), notices each new sign only after a reaction delay, takes a
// person's time over each tap, now and then looks away for half a minute, and goes to the boat
// and the mine whenever their entry says "Listo" (NewcomerFishing, NewcomerMine). Everything
// it does goes through its hands (NewcomerHands): taps on plots and screen points, presses of
// named buttons; everything it decides from comes from the screen: the counters, the signs
// over the plots, the glove, the entries' labels, the marks.
//
// Its farming is a beginner's: it plants each free plot with the newest crop its level has
// opened that it can pay for, while the water counter covers one watering of every growing
// crop and the new one; after it sees a crop wither it keeps fewer crops growing, and tries
// one more every few quiet minutes. After its first minutes it tends thirsty, ripe or withered
// crops that lie side by side with one drag across them (NewcomerHands::tend), and it plants
// nothing while the line at the foot of the farm warns that the water runs out. While it looks
// away a crop's call for water may bring it back (PersonPace::kChimeHeedRate). It waters,
// harvests and clears what it has noticed (the thirstiest first), uses the well when it shows
// ready, claims missions, spends a token won at fishing on land, and looks in the shop now and
// then (the well's price shows only there), upgrading the well when the water runs low and the
// coins leave enough to replant. It buys a chicken for an empty pen when the missions ask for
// chickens or the coins are to spare (a few pens at most), feeds it when it is hungry and
// releases it when it is ready.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BalanceGame.h"
#include "NewcomerFishing.h"
#include "NewcomerHands.h"
#include "NewcomerMine.h"
#include "PersonPace.h"
#include "store/CellPos.h"

namespace layout::farm {
struct CropContent;
}

namespace balance {

class Newcomer {
 public:
  /// `soundOn`: the phone plays the farm's sounds (a muted phone: false), so a crop's call for
  /// water may bring it back from looking away.
  Newcomer(BalanceGame& game, std::uint64_t seed, bool soundOn = true);

  /// One moment of play: gives at most one input and returns the frames until the next.
  std::int64_t step();
  /// Whether it is looking away now.
  bool away() const { return game_.frame() < awayUntil_; }

  struct Tally {
    int harvests = 0, waterings = 0, clearings = 0, plantings = 0, wellUses = 0;
    int missionsClaimed = 0, blocksBought = 0, wellUpgrades = 0, looksAway = 0, guideTaps = 0;
    int animalsBought = 0, feedings = 0, releases = 0;
    int drags = 0;         ///< tending drags across two plots or more
    int chimeReturns = 0;  ///< looks away cut short by a crop's call for water
  };
  const Tally& tally() const { return tally_; }
  const NewcomerFishing& fishing() const { return fishing_; }
  const NewcomerMine& mine() const { return mine_; }
  int taps() const { return hands_.taps(); }
  /// The longest the boat's and the mine's entry said "Listo" while the newcomer was on the
  /// farm and looking, the guide done, before it went in (real seconds).
  double boatReadyLongest() const { return boatReady_.longest(); }
  double mineReadyLongest() const { return mineReady_.longest(); }

 private:
  enum class Kind : std::uint8_t {
    Screen,
    Guide,
    Water,
    Withered,
    Harvest,
    Pen,  // a hungry or a ready animal
    Well,
    Free,
    Missions,
    Boat,
    Mine,
    Land,
    Animal,  // a chicken for an empty pen
    Shop
  };
  struct Sign {
    Kind kind;
    std::string key;
    CellPos cell;
    float thirst = 0;
  };
  using Input = std::function<std::int64_t()>;
  // How long an entry has stood ready under the newcomer's eyes.
  struct ReadyWatch {
    std::int64_t stood = 0, longestFrames = 0;
    bool ready = false;
    double longest() const { return static_cast<double>(std::max(stood, longestFrames)) / kFramesPerSecond; }
  };
  void watchEntries(std::int64_t now);
  void listen(std::int64_t now);
  std::vector<CellPos> tendingPath(const Sign& first, const std::vector<const Sign*>& noticed) const;

  std::int64_t look();
  std::int64_t tend(const Sign& s, const std::vector<const Sign*>& noticed);
  std::vector<Sign> signsInView() const;
  std::int64_t act(const Sign& s, const std::vector<const Sign*>& noticed);
  void plant(const CellPos& cell, const layout::farm::CropContent& crop);
  const layout::farm::CropContent* cropToPlant() const;
  int replantingReserve() const;  // coins kept back to plant every plot once more
  bool wantsBetterWell(int price) const;
  void penSigns(std::vector<Sign>& out) const;
  bool wantsChicken() const;
  void buyChicken(const CellPos& pen);
  std::int64_t readShop();
  int growing() const;
  bool gloveShown() const;
  bool waterWarned() const;
  std::int64_t tapGlove();
  std::int64_t tapEntry(const char* entry);
  void closeScreens();
  void then(Input input) { queue_.push_back(std::move(input)); }

  BalanceGame& game_;
  PersonPace pace_;
  NewcomerHands hands_;
  NewcomerFishing fishing_;
  NewcomerMine mine_;
  std::deque<Input> queue_;
  std::map<std::string, std::int64_t> noticedAt_;  // sign -> the frame it is noticed
  std::int64_t awayUntil_ = 0, nextAway_ = 0, lastWither_ = 0;
  int cropsCap_ = 1000;     // crops it dares keep growing
  bool tokenHoped_ = true;  // until a block's panel says there is none; a win brings it back
  bool ignoreMissionMark_ = false;
  int winsSeen_ = 0;
  ReadyWatch boatReady_, mineReady_;
  int wellPrice_ = 0;            // the well's next level as last read in the shop; 0: none or unread
  int coinsAtShopLook_ = -1;     // the coins at the last look in the shop; -1: never looked
  bool chickenMission_ = false;  // "Cría 10 pollos" was in progress at the last look at the missions
  std::int64_t lastStep_ = 0;
  bool soundOn_ = true;
  int chimesHeard_ = 0;        // the farm's calls for water so far, heeded or not
  bool cutShort_ = false;      // a call has cut the present look away short
  bool lookedAtFarm_ = false;  // at the last step
  Tally tally_;
};

}  // namespace balance
