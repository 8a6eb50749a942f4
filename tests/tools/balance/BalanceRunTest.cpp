// The balance players on the real farm, for a quarter of the hour `make balance` plays: the
// same thresholds the full report is held to, scaled to that length, and the report's files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "BalanceReport.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"
#include "support/TempDir.h"

namespace {

using balance::BalanceFigures;
using balance::SessionResult;
using balance::Style;

constexpr double kMinutes = 15;

// Both games are played once per test process (about four seconds of CPU).
class BalanceRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new testing_support::TempDir();
    figures_ = new BalanceFigures(balance::measureBalance(kMinutes, 1, folder_->path() / "scratch", GRANJA_ASSET_DIR));
  }
  static void TearDownTestSuite() {
    delete figures_;
    delete folder_;
  }
  static const BalanceFigures& figures() { return *figures_; }
  static const std::filesystem::path& folder() { return folder_->path(); }

 private:
  static inline testing_support::TempDir* folder_ = nullptr;
  static inline BalanceFigures* figures_ = nullptr;
};

TEST_F(BalanceRun, NeitherPlayerWaitsMoreThanTwoMinutesWithNothingUsefulToDo) {
  for (const SessionResult* s : {&figures().careful, &figures().casual}) {
    SCOPED_TRACE(balance::nameOf(s->style));
    EXPECT_LE(s->longestIdleSeconds, balance::kLongestIdleAllowedSeconds) << "from minute " << s->longestIdleStartsAt;
    // Both played the whole game and did real work in it.
    ASSERT_FALSE(s->samples.empty());
    EXPECT_GE(s->samples.back().minute, kMinutes - 1.0 / 60);
    EXPECT_GT(s->tally.harvests, 20);
    EXPECT_GT(s->tally.wellUses, 0);
    EXPECT_GT(s->tally.releases, 0);
    // Animals and the well's upgrade are bought through the game's purchase question.
    EXPECT_GE(s->tally.confirmations, s->tally.animalsBought + s->tally.wellUpgrades);
    EXPECT_GT(s->tally.animalsBought, 0);
    EXPECT_GT(s->end.coins, 500) << "the farm pays for itself";
  }
}

TEST_F(BalanceRun, TheLevelsComeInTime) {
  // A careful player reaches level 5 within the hour; a quarter of it is already plenty, and a
  // casual one is not far behind.
  const std::map<Style, std::pair<int, double>> levelBy{{Style::Careful, {5, kMinutes}},
                                                        {Style::Casual, {4, kMinutes}}};
  for (const SessionResult* s : {&figures().careful, &figures().casual}) {
    SCOPED_TRACE(balance::nameOf(s->style));
    const auto [level, minutes] = levelBy.at(s->style);
    const double reached = s->minutesToLevel(level);
    EXPECT_GE(reached, 0) << "level " << level << " not reached";
    EXPECT_LE(reached, minutes);
    // Levels come one after another, each later than the one before.
    for (std::size_t i = 1; i < s->levels.size(); ++i) EXPECT_GE(s->levels[i].minute, s->levels[i - 1].minute);
  }
}

TEST_F(BalanceRun, TheProfitTableHasEveryCropAndAnimalAtEveryLevelAndEachIsBestSomewhere) {
  std::set<std::string> bestCareful, bestCasual;
  std::set<std::pair<std::string, int>> rows;
  for (const balance::ProfitRow& r : figures().profits) {
    rows.emplace(r.name, r.level);
    if (r.bestCareful) bestCareful.insert(r.name);
    if (r.bestCasual) bestCasual.insert(r.name);
    EXPECT_FALSE(r.casualWithers) << r.name << " withers between a casual player's looks";
  }
  auto check = [&](const std::string& name, int from) {
    SCOPED_TRACE(name);
    for (int level = from; level <= figures().topLevel; ++level) EXPECT_TRUE(rows.contains({name, level})) << level;
    EXPECT_FALSE(rows.contains({name, from - 1})) << "listed before its level";
    EXPECT_TRUE(bestCareful.contains(name)) << "never the careful player's best choice";
    EXPECT_TRUE(bestCasual.contains(name)) << "never the casual player's best choice";
  };
  for (const auto& c : layout::farm::cropCatalogue()) check(c.name, c.nivelRequerido);
  for (const auto& a : layout::farm::animalCatalogue()) check(a.name, a.nivelDesbloqueo);
}

TEST_F(BalanceRun, TheReportHoldsTheChartsAndTheSameFiguresAsJson) {
  const std::filesystem::path out = folder() / "report";
  ASSERT_TRUE(
      balance::writeReport(figures(), out, std::filesystem::path(GRANJA_ASSET_DIR) / "fonts" / "DejaVuSans.ttf"));
  std::ifstream html(out / "report.html");
  std::stringstream page;
  page << html.rdbuf();
  for (const char* chart :
       {"coins.png", "water.png", "coins-start.png", "water-start.png", "experience.png", "level.png", "idle.png"}) {
    SCOPED_TRACE(chart);
    EXPECT_GT(std::filesystem::file_size(out / chart), 1000u);
    EXPECT_NE(page.str().find(chart), std::string::npos);
  }
  std::ifstream file(out / "balance.json");
  const nlohmann::json j = nlohmann::json::parse(file);
  EXPECT_EQ(j["careful"]["longestIdleSeconds"].get<double>(), figures().careful.longestIdleSeconds);
  EXPECT_EQ(j["casual"]["end"]["coins"].get<int>(), figures().casual.end.coins);
  EXPECT_EQ(j["profits"].size(), figures().profits.size());
  EXPECT_EQ(j["careful"]["samples"].size(), figures().careful.samples.size());
}

}  // namespace
