// Every tap counts in the real window (on a virtual X server; skipped when Xvfb is missing):
// exact mouse clicks at 5 and at 10 a second over a free plot, a thirsty crop beside the panel
// that the free plot opened, two ripe crops of which the first brings a level-up, a withered
// crop and another thirsty one. Each click does what it
// does on the farm: the log tells each action as it comes, and the save the game leaves holds
// every one of them.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "GranjaInXvfb.h"
#include "host/DataFolder.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/core/Date.h"
#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmSceneFixture.h"
#include "store/DBConnection.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

const host::Date kToday{2026, 5, 4};

// The plots, in the order they are clicked.
constexpr CellPos kFree{-2, -2, 0};      // opens "¿Qué hacemos en esta parcela?"
constexpr CellPos kThirsty{-1, -1, 0};   // beside that panel: watered, and the panel closes
constexpr CellPos kLevelUp{-3, -2, 0};   // ripe: its harvest brings level 2
constexpr CellPos kRipe{0, -2, 0};       // ripe: harvested in the level-up's first moments
constexpr CellPos kWithered{-1, -2, 0};  // cleared
constexpr CellPos kThirsty2{-1, 0, 0};   // watered
constexpr CellPos kOrder[] = {kFree, kThirsty, kLevelUp, kRipe, kWithered, kThirsty2};

std::string cellText(CellPos c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", 0)"; }

// Carrots (four phases of 600 game seconds) in the states above, 90 experience (a harvest's 10
// reach level 2), and today's daily reward claimed, so no streak screen covers the farm.
void arrangeSave() {
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  (void)players.GetOrCreatePlayer();
  players.SaveStreak(kToday.format(), 1, PlayerEntityRepository::DefaultPlayerId);
  players.SavePlayerExperience(90, PlayerEntityRepository::DefaultPlayerId);
  ParcelaRepository& plots = ParcelaRepository::Instance();
  Semilla thirsty(1, "Default");
  thirsty.TiempoPasado = 600;
  Semilla ripe(1, "Default");
  ripe.Fase = 4;
  Semilla withered(1, "Default");
  withered.Marchito = true;
  withered.Fase = -1;
  (void)plots.PlantarSemilla(kThirsty, thirsty);
  (void)plots.PlantarSemilla(kThirsty2, thirsty);
  (void)plots.PlantarSemilla(kLevelUp, ripe);
  (void)plots.PlantarSemilla(kRipe, ripe);
  (void)plots.PlantarSemilla(kWithered, withered);
}

struct Pace {
  const char* name;
  int tapsPerSecond;
};
void PrintTo(const Pace& p, std::ostream* os) { *os << p.name; }

class GranjaTapsWindow : public layout_test::GranjaInXvfb, public ::testing::WithParamInterface<Pace> {
 protected:
  // Where a player clicks each plot of the arranged farm in a window of our size: a point where
  // that plot is seen (the signs stand over the plots behind their crops), from the farm itself
  // built headless on the same save.
  std::vector<host::Vec2> clickPoints() {
    testing_support::TempDataFolder scratch;
    arrangeSave();
    host::ProcessState::resetForRestart();  // the farm opens the store as a new game does
    std::vector<host::Vec2> points;
    {
      auto platform = host::sdl::HeadlessPlatform::create({kWidth, kHeight});
      host::Engine engine(*platform);
      engine.calendar().setOverride(kToday);
      const layout::SceneAssets assets = layout::loadSceneAssets(engine, GRANJA_ASSET_DIR);
      layout::buildScene(layout::SceneKind::Farm, engine, assets);
      engine.runFrame();
      engine.runFrame();
      for (const CellPos c : kOrder) {
        const std::optional<host::Vec2> at = layout_test::seenPlotPoint(engine, c.x, c.y);
        if (!at) ADD_FAILURE() << "plot " << cellText(c) << " is nowhere in sight";
        points.push_back(at.value_or(host::Vec2{-1, -1}));
      }
    }
    host::ProcessState::resetForRestart();
    return points;
  }

  void arrangeGameSave() {
    host::setDataFolder(dir.path() / "data");
    arrangeSave();
    host::ProcessState::resetForRestart();  // closes the store, so the program can open it
    host::setDataFolder({});
  }

  // Waits for `line` in what the game wrote after `from`.
  bool waitForLineAfter(std::size_t from, const std::string& line) {
    for (auto until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(10ms)) {
      const std::string err = game.err();
      if (err.size() > from && err.find(line, from) != std::string::npos) return true;
      if (!game.running()) return false;
    }
    return false;
  }
};

TEST_P(GranjaTapsWindow, EveryClickDoesWhatItDoesOnTheFarm) {
  const std::vector<host::Vec2> points = clickPoints();
  ASSERT_FALSE(HasFailure());
  arrangeGameSave();
  startGame({"--date", kToday.format()});
  const std::size_t start = game.err().size();

  // The clicks at their pace, the only time this test keeps; the program is not waited for.
  const auto gap = std::chrono::milliseconds(1000 / GetParam().tapsPerSecond);
  auto next = std::chrono::steady_clock::now();
  for (const host::Vec2 at : points) {
    std::this_thread::sleep_until(next);
    click(at);
    next += gap;
  }

  // Each click told by the farm as it acted: the panel the free plot opened is closed by the
  // next click, beside it, which also waters its crop.
  EXPECT_TRUE(waitForLineAfter(start, "[info] Panel desactivado")) << game.err();
  EXPECT_TRUE(waitForLineAfter(
      start, "Semilla plantada en posición " + cellText(kThirsty) + ": Tipo = Default, Fase = 1, TiempoPasado = 6"))
      << game.err();
  for (const CellPos c : {kLevelUp, kRipe})
    EXPECT_TRUE(waitForLineAfter(start, "[info] Semilla cosechada en posición: " + cellText(c))) << game.err();
  EXPECT_TRUE(
      waitForLineAfter(start, "Semilla plantada en posición " + cellText(kWithered) + ": Tipo = Default, Fase = -1"))
      << game.err();
  EXPECT_TRUE(waitForLineAfter(
      start, "Semilla plantada en posición " + cellText(kThirsty2) + ": Tipo = Default, Fase = 1, TiempoPasado = 6"))
      << game.err();

  ASSERT_TRUE(x.requestClose(*window));
  const std::optional<int> code = game.wait(60s);
  ASSERT_TRUE(code) << "the game did not end when its window was closed\n" << game.err();
  EXPECT_EQ(*code, 0) << game.err();
  EXPECT_EQ(game.err().find("[error]"), std::string::npos) << game.err();

  // What the save holds: every click's action, each in its place.
  host::setDataFolder(dir.path() / "data");
  ParcelaRepository& plots = ParcelaRepository::Instance();
  auto seed = [&](CellPos c) { return plots.GetParcela(c).value_or(Parcela{}).GetSemillaPlantada(); };
  EXPECT_FALSE(seed(kFree)) << "the free plot stays free: its panel was closed";
  for (const CellPos c : {kThirsty, kThirsty2}) {
    ASSERT_TRUE(seed(c)) << cellText(c);
    EXPECT_EQ(seed(c)->Fase, 2) << cellText(c) << " watered";
  }
  for (const CellPos c : {kLevelUp, kRipe, kWithered}) EXPECT_FALSE(seed(c)) << cellText(c) << " harvested or cleared";
  const ReadResult<Player> player =
      PlayerEntityRepository::Instance().TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  ASSERT_TRUE(player.record);
  EXPECT_EQ(player.record->Level, 2);
  host::ProcessState::resetForRestart();
  host::setDataFolder({});
}

INSTANTIATE_TEST_SUITE_P(Paces, GranjaTapsWindow, ::testing::Values(Pace{"five_a_second", 5}, Pace{"ten_a_second", 10}),
                         testing_support::ByPrint());

}  // namespace
