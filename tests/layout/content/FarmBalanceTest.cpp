// The crop catalogue's pacing, played as a new player would play it (a second or two between
// actions, on real time): the first crop is harvested within a minute and level 2 comes within
// ten minutes, without running out of coins or water on the way.
#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <utility>

#include "farm/TileMap_plant_controler.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/world/AnimalsLayout.h"

namespace {

using layout_test::FarmSceneFixture;

constexpr int kFramesPerSecond = 60;
constexpr std::array<std::pair<int, int>, 8> kStartingPlots{
    {{-2, -2}, {-1, -2}, {-2, -1}, {-1, -1}, {-2, 0}, {-1, 0}, {-2, 1}, {-1, 1}}};

class FarmBalance : public FarmSceneFixture {
 protected:
  // A player who needs `reaction` real seconds between two actions.
  void wait(double seconds) {
    const int n = static_cast<int>(seconds * kFramesPerSecond);
    frames(n);
    elapsedFrames += n;
  }
  void act(const std::string& line) {
    run(line);
    elapsedFrames += line.starts_with("tap") ? 2 : 0;
  }
  double minutes() const { return elapsedFrames / double(kFramesPerSecond) / 60; }

  // What a plot wants, if anything.
  enum class Wants { Nothing, Planting, Water, Harvest, Clearing };
  Wants wants(int x, int y) {
    const std::optional<Semilla> s = liveSeed(x, y);
    if (!s) return Wants::Planting;
    const Cultivo& crop = farm().cultivos[static_cast<std::size_t>(s->ID - 1)];
    if (s->Marchito) return Wants::Clearing;
    if (s->Fase >= crop.numFases) return Wants::Harvest;
    if (s->TiempoPasado >= crop.tiempoDeEspera) return Wants::Water;
    return Wants::Nothing;
  }
  static std::string tapOn(int x, int y) {
    return "tap-cell MapaParcelas " + std::to_string(x) + " " + std::to_string(y);
  }
  void firstPlanting(int x, int y, double reaction) {
    act(tapOn(x, y));
    wait(reaction);
    act("press BotonPlantar");
    wait(reaction);
    act("press BotonZanahoria");
    wait(reaction);
    act("press BotonConfirmarPlantar");
  }
  int harvests() const {
    int n = 0;
    for (const auto& line : log.texts(host::LogLevel::Info)) n += line.starts_with("Semilla cosechada");
    return n;
  }

  long elapsedFrames = 0;
};

TEST_F(FarmBalance, AFirstCropIsHarvestedWithinAMinute) {
  build();
  frames(1);
  const double reaction = 2;
  firstPlanting(-2, -2, reaction);
  for (int step = 0; step < 200 && harvests() == 0; ++step) {
    wait(0.5);
    const Wants w = wants(-2, -2);
    if (w == Wants::Nothing) continue;
    ASSERT_NE(w, Wants::Clearing) << "the first crop withered";
    wait(reaction);
    act(tapOn(-2, -2));
  }
  ASSERT_EQ(harvests(), 1);
  EXPECT_LT(minutes(), 1.0);
  std::cout << "[          ] the first harvest after " << minutes() * 60 << " real seconds\n";
  EXPECT_EQ(text("TextoMonedas"), "$515");
  EXPECT_EQ(text("TextoAgua"), "185");
  EXPECT_EQ(text("TextExperience"), "XP: 10/100");
}

TEST_F(FarmBalance, ANewPlayerReachesLevelTwoWithinTenMinutesWithoutRunningShort) {
  build();
  frames(1);
  // A careful new player: a second and a half between two actions, the thirstiest crop first,
  // then the ripe ones, and no more than four crops at a time.
  const double reaction = 1.5;
  const int mostCrops = 4;
  firstPlanting(-2, -2, reaction);
  while (!shown("PanelNivel") && minutes() < 10) {
    std::optional<std::pair<int, int>> next;
    float thirst = -1;
    int crops = 0;
    std::optional<std::pair<int, int>> ripe, free;
    for (const auto& [x, y] : kStartingPlots) {
      const Wants w = wants(x, y);
      ASSERT_NE(w, Wants::Clearing) << "a crop withered at " << minutes() << " minutes";
      if (w != Wants::Planting) ++crops;
      if (w == Wants::Water && liveSeed(x, y)->TiempoPasado > thirst) {
        thirst = liveSeed(x, y)->TiempoPasado;
        next = std::make_pair(x, y);
      }
      if (w == Wants::Harvest && !ripe) ripe = std::make_pair(x, y);
      if (w == Wants::Planting && !free) free = std::make_pair(x, y);
    }
    if (!next) next = ripe;
    if (!next && crops < mostCrops) next = free;
    if (!next) {
      wait(0.5);
      continue;
    }
    wait(reaction);
    act(tapOn(next->first, next->second));  // planting mode plants a free plot at once
  }
  EXPECT_TRUE(shown("PanelNivel")) << "still level 1 after " << minutes() << " minutes";
  EXPECT_EQ(text("TextLevel"), "nivel: 2");
  EXPECT_EQ(harvests(), 10);
  EXPECT_LT(minutes(), 10.0);
  EXPECT_FALSE(log.has(host::LogLevel::Info, "ANIMACION")) << "a refusal: the player ran short of coins or water";
  const std::optional<Player> p = storedPlayer();
  ASSERT_TRUE(p);
  EXPECT_GT(p->Agua, 0);
  EXPECT_GT(p->Monedas, 500) << "ten carrots pay for themselves";
  std::cout << "[          ] level 2 after " << minutes() << " minutes, " << p->Monedas << " coins, " << p->Agua
            << " water\n";
}

TEST_F(FarmBalance, EveryCropPaysForItsSeedAndEachNewCropPaysMorePerMinute) {
  double previous = 0;
  for (const layout::farm::CropContent& c : layout::farm::cropCatalogue()) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.ganancia, c.precio);
    // Real minutes from planting to ripe at the farm's time scale of 60.
    const double ripening = (c.numFases - 1) * c.tiempoDeEspera / 60.0 / 60.0;
    const double profitPerMinute = (c.ganancia - c.precio) / ripening;
    EXPECT_GT(profitPerMinute, previous);
    previous = profitPerMinute;
  }
}

// The fields lead the levelling: a full set of pens of any one animal adds no more experience a
// minute than the fields earn with the well's water (25 every 1000 game seconds, 15 a crop, 10
// a harvest). With more, every crop is open before the pens' first animals are grown.
TEST(FarmBalanceContent, AFullSetOfPensLevelsNoFasterThanTheFields) {
  const double wellWaterPerMinute = 25.0 / (1000.0 / 60.0) * 60.0;
  const double fieldsPerMinute = wellWaterPerMinute / 15.0 * 10.0;
  const double pens = static_cast<double>(layout::farm::penCells().size());
  for (const layout::farm::AnimalContent& a : layout::farm::animalCatalogue()) {
    SCOPED_TRACE(a.name);
    const double lifeMinutes = a.numFases * a.tiempoFase / 60.0 / 60.0;
    EXPECT_LE(pens * a.experiencia / lifeMinutes, fieldsPerMinute);
    EXPECT_GT(a.experiencia, 0);
  }
}

}  // namespace
