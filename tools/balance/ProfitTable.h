#pragma once
// The report's table: for every crop and animal, at every level from the one that opens it,
// what it earns per real minute for the careful and the casual player with the plots and the
// well each of them had when they reached that level, and which is the best choice there.
#include <string>
#include <vector>

#include "BalanceSession.h"
#include "Economics.h"

namespace balance {

struct ProfitRow {
  std::string kind;  ///< "crop" or "animal"
  std::string name;  ///< "Zanahoria"
  int level = 1;
  double careful = 0;  ///< coins per real minute: the whole farm (crops) or one pen (animals)
  double casual = 0;
  bool bestCareful = false;  ///< the best of its kind at this level for the careful player
  bool bestCasual = false;
  bool casualWithers = false;  ///< a casual player's crop withers before the next look
};

/// Rows for levels 1 to `topLevel`, crops then animals, each by level.
std::vector<ProfitRow> profitTable(const SessionResult& careful, const SessionResult& casual, int topLevel);

/// The means a session had at `level` (the last level it reached at or below it).
FarmMeans meansAt(const SessionResult& session, int level);

}  // namespace balance
