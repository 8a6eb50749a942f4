#pragma once
// The balance report: report.html with the charts (PNG) of coins, water, experience, level and
// idle time of the three players, the profit table, a summary, the figures of a person's pace
// (crops withered, waits for water, tokens and land, level by minute, what there is to buy)
// and the newcomer's targets; balance.json with the same figures for the checks.
#include <filesystem>
#include <string>
#include <vector>

#include "BalanceSession.h"
#include "ProfitTable.h"

namespace balance {

/// The longest stretch with nothing useful to do that the farm may ask of a player.
inline constexpr double kLongestIdleAllowedSeconds = 120;

struct BalanceFigures {
  SessionResult careful;
  SessionResult casual;
  SessionResult newcomer;       ///< its phone's sound on: a call for water may bring it back
  SessionResult newcomerMuted;  ///< the same newcomer on a muted phone
  std::vector<ProfitRow> profits;
  int topLevel = 6;
};

/// Plays the three players (the newcomer twice: sound on and muted) for `minutes` each (seeded) in scratch folders
/// under `scratch`, and works out the profit table.
BalanceFigures measureBalance(double minutes, std::uint64_t seed, const std::filesystem::path& scratch,
                              const std::filesystem::path& assets);

/// Writes report.html, its PNG charts and balance.json into `folder` (made when missing).
/// False when a file cannot be written (an error line says which).
bool writeReport(const BalanceFigures& figures, const std::filesystem::path& folder, const std::filesystem::path& font);

/// The figures of a person's pace and the newcomer's targets, as lines for the terminal.
std::string paceSummaryText(const BalanceFigures& figures);

/// The figures as the JSON text that balance.json holds.
std::string figuresJson(const BalanceFigures& figures);

}  // namespace balance
