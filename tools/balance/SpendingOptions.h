#pragma once
// What the game sells at one moment and whether a player can pay for it: the next level of
// each upgrade (the well, the boat, the mine), a block of land (a token; only blocks beside
// tilled land are for sale), an animal for an empty pen (only kinds the level has opened),
// and the two fertilizers. The report lists them; a goal is one of them that lasts and that
// the player has not had yet (an upgrade level, a block, the first animal of a kind):
// fertilizer and animals bought again are spent, not saved for.
#include <set>
#include <string>
#include <vector>

#include "BalanceGame.h"

namespace balance {

struct Offer {
  std::string what;   ///< "Pozo nivel 2", "terreno", "Cerdo", "Fertilizante 1"
  std::string price;  ///< "$5000", "1 ficha"
  bool affordable = false;
  bool goal = false;  ///< lasting and not had yet
};

class SpendingOptions {
 public:
  explicit SpendingOptions(const BalanceGame& game) : game_(game) {}
  /// What is for sale now. Remembers the animal kinds seen in the pens (a kind once had is no
  /// longer a goal).
  std::vector<Offer> now();
  /// Whether some goal is affordable now.
  bool goalWithinReach();
  /// Animal kinds seen in the pens so far.
  int kindsHad() const { return static_cast<int>(kindsHad_.size()); }

 private:
  const BalanceGame& game_;
  std::set<int> kindsHad_;
};

}  // namespace balance
