#pragma once
// The balance report: report.html with the charts (PNG) of coins, water, experience, level and
// idle time of both players, the profit table and a summary; balance.json with the same figures
// for the checks.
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
  std::vector<ProfitRow> profits;
  int topLevel = 6;
};

/// Plays both players for `minutes` each (seeded) in scratch folders under `scratch`, and works
/// out the profit table.
BalanceFigures measureBalance(double minutes, std::uint64_t seed, const std::filesystem::path& scratch,
                              const std::filesystem::path& assets);

/// Writes report.html, its PNG charts and balance.json into `folder` (made when missing).
/// False when a file cannot be written (an error line says which).
bool writeReport(const BalanceFigures& figures, const std::filesystem::path& folder, const std::filesystem::path& font);

/// The figures as the JSON text that balance.json holds.
std::string figuresJson(const BalanceFigures& figures);

}  // namespace balance
