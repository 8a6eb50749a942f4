#pragma once
// What a newcomer's first hours should feel like, checked against a newcomer's game: the
// figure, pass or fail, and where a fixed rule of the game stands in the way, which one.
// The report prints them; no test holds the game to them (the content's tuning decides).
#include <string>
#include <vector>

#include "BalanceSession.h"

namespace balance {

struct TargetCheck {
  std::string target;
  std::string figure;
  bool pass = false;
  std::string rule;  ///< the rule that bounds the figure, when one does
};

/// `muted`, when given, is the same newcomer's game on a muted phone: the withering target also
/// shows its figure (the target itself is judged with the sound on).
std::vector<TargetCheck> newcomerTargets(const SessionResult& newcomer, const SessionResult* muted = nullptr);

}  // namespace balance
