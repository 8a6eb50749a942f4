// The two minigames as a player meets them on the farm: entered from the map once their wait
// is over, played with real touches, paid into the save, their waits started when a round or a
// level ends (also a round left early and a level whose gold was paid, across a restart), and
// every way back leaving the farm running with its screens' flags clear.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <string>

#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "layout/farm/FarmSceneFixture.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/Hitbox.h"
#include "minigames/mine/ElegidorNivel.h"
#include "minigames/mine/GanchoMov.h"
#include "minigames/mine/ScoreMinaManager.h"
#include "shell/UIManager.h"
#include "support/CaseNames.h"

namespace layout_test {
namespace {

constexpr float kPi = 3.14159265358979f;

class MinigamesOnTheFarm : public FarmSceneFixture {
 protected:
  void SetUp() override {
    FarmSceneFixture::SetUp();
    seed = 11;
    build();
    frames(1);
    run("game-seconds 300");  // a new farm's entries wait five game minutes
    ASSERT_EQ(text("EsperaBarco"), "Listo");
  }

  void tapObject(const std::string& name) {
    const std::optional<host::Vec2> p = engine->screenPointOf(name);
    ASSERT_TRUE(p) << name;
    run("tap " + std::to_string(static_cast<int>(p->x)) + " " + std::to_string(static_cast<int>(p->y)));
  }

  GameManager& round() { return *object("RondaPesca")->getComponent<GameManager>(); }
  Hitbox& zone(const char* name) { return *object(name)->getComponent<Hitbox>(); }

  // Taps each half of the screen whenever a fish of that lane is in its perfect band (a finger
  // down in one frame, up in the next); stops when the round is decided or after `limit` frames.
  void fishPerfectly(int limit) {
    int finger = 10;
    std::string lift;
    for (int i = 0; i < limit && !round().roundEnded; ++i) {
      std::string script = lift;
      lift.clear();
      for (const auto& [zoneName, x] : {std::pair{"PerfectoIzq", 200}, std::pair{"PerfectoDer", 1080}}) {
        if (!zone(zoneName).currentFish) continue;
        const std::string id = std::to_string(++finger), at = " " + std::to_string(x) + " 360\n";
        script += "touch " + id + " began" + at;
        lift += "touch " + id + " ended" + at;
      }
      run(script + "frames 1");
    }
    run(lift + "frames 1");
  }

  void expectBackOnTheFarm() {
    frames(3);
    EXPECT_TRUE(shown("Granja"));
    EXPECT_FALSE(UIManager::IsUIOpen);
    EXPECT_FALSE(UIManager::BlockMovement);
    EXPECT_EQ(host::Time::scale(), 60.0f);
    EXPECT_TRUE(shown("HUD"));
  }

  GanchoMov& hook() { return *object("Gancho")->getComponent<GanchoMov>(); }
  ElegidorNivel& chooser() { return *object("MinijuegoMina")->getComponent<ElegidorNivel>(); }

  // The first piece of the level with `tag`, and the hook aimed at it.
  host::GameObject* aimAt(const std::string& tag) {
    host::GameObject* level = chooser().currentInstance.get();
    if (!level) return nullptr;
    for (std::size_t i = 0; i < level->childCount(); ++i) {
      host::GameObject& piece = level->child(i);
      if (piece.tag() != tag) continue;
      const host::Vec3 from = object("Gancho")->position(), to = piece.position();
      hook().rotationSpeed = 0;
      hook().currentAngle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / kPi - 90.0f;
      return &piece;
    }
    return nullptr;
  }

  int framesUntilHome(int limit) {
    int n = 0;
    while (hook().extending && n++ < limit) frames(1);
    return n;
  }
};

TEST_F(MinigamesOnTheFarm, AWonRoundPaysOneTokenShowsTheVictoryAndStartsTheBoatsWait) {
  const int tokens = storedPlayer()->PiezasDes;
  tapObject("EntradaBarco");
  ASSERT_TRUE(shown("MinijuegoPesca"));
  EXPECT_FALSE(shown("HUD"));
  press("BotonEmpezarPesca");
  EXPECT_EQ(host::Time::scale(), 1.0f);
  fishPerfectly(60 * 40);
  ASSERT_TRUE(round().roundEnded);
  EXPECT_EQ(round().score, round().requiredScore);
  EXPECT_EQ(storedPlayer()->PiezasDes, tokens + 1);
  frames(62);
  EXPECT_TRUE(shown("VictoriaPesca"));
  EXPECT_FALSE(shown("DerrotaPesca"));

  press("BotonVolverVictoria");
  expectBackOnTheFarm();
  EXPECT_EQ(storedPlayer()->PiezasDes, tokens + 1);
  EXPECT_EQ(text("EsperaBarco"), "6:39");  // 24000 game seconds at the boat's first level
  EXPECT_GT(storedPlayer()->CooldownBarco, 23000.0f);
  tapObject("EntradaBarco");  // waiting: the boat does not open
  frames(2);
  EXPECT_FALSE(shown("MinijuegoPesca"));
  run("game-seconds 24000");
  EXPECT_EQ(text("EsperaBarco"), "Listo");
  tapObject("EntradaBarco");
  EXPECT_TRUE(shown("MinijuegoPesca"));
  EXPECT_TRUE(shown("IntroPesca"));  // a new visit starts at the start screen
  EXPECT_FALSE(shown("VictoriaPesca"));
}

TEST_F(MinigamesOnTheFarm, NoTapsLoseOnceTheLastFishIsGoneAndPayNothing) {
  const int tokens = storedPlayer()->PiezasDes;
  tapObject("EntradaBarco");
  press("BotonEmpezarPesca");
  int n = 0;
  while (!round().roundEnded && n++ < 60 * 60) frames(1);
  ASSERT_TRUE(round().roundEnded);
  EXPECT_EQ(round().currentFishIndex, static_cast<int>(round().movementsList.size()));
  frames(62);
  EXPECT_TRUE(shown("DerrotaPesca"));
  EXPECT_EQ(storedPlayer()->PiezasDes, tokens);
  press("BotonVolverDerrota");
  expectBackOnTheFarm();
  EXPECT_NE(text("EsperaBarco"), "Listo");
}

// Ways out of a round that has begun and is not decided yet.
struct LeaveCase {
  const char* name;
  bool byBackKey;  // else the screen's back button
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class MinigamesLeftEarly : public MinigamesOnTheFarm, public ::testing::WithParamInterface<LeaveCase> {
 protected:
  void leave() {
    if (GetParam().byBackKey)
      platform->inject(host::Key::Back);
    else
      press("BotonVolverPesca");
  }
};

TEST_P(MinigamesLeftEarly, ARoundLeftBeforeItsEndCountsAsLostAndItsWaitHoldsAcrossARestart) {
  const int tokens = storedPlayer()->PiezasDes;
  tapObject("EntradaBarco");
  press("BotonEmpezarPesca");
  frames(120);
  ASSERT_FALSE(round().roundEnded);
  leave();
  expectBackOnTheFarm();
  EXPECT_FALSE(shown("MinijuegoPesca"));
  EXPECT_EQ(text("EsperaBarco"), "6:39");
  EXPECT_EQ(storedPlayer()->PiezasDes, tokens);
  EXPECT_GT(storedPlayer()->CooldownBarco, 23000.0f) << "saved when the round was left";

  // Closing the game and starting it again does not open the boat: the wait goes on.
  closeGame();
  build();
  frames(2);
  EXPECT_NE(text("EsperaBarco"), "Listo");
  tapObject("EntradaBarco");
  frames(2);
  EXPECT_FALSE(shown("MinijuegoPesca"));
  run("game-seconds 24000");
  EXPECT_EQ(text("EsperaBarco"), "Listo");
}

INSTANTIATE_TEST_SUITE_P(Ways, MinigamesLeftEarly,
                         ::testing::Values(LeaveCase{"BackKey", true}, LeaveCase{"BackButton", false}),
                         testing_support::ByPrint());

TEST_F(MinigamesOnTheFarm, LeavingBeforeStartingARoundStartsNoWait) {
  tapObject("EntradaBarco");
  ASSERT_TRUE(shown("IntroPesca"));
  platform->inject(host::Key::Back);
  expectBackOnTheFarm();
  EXPECT_EQ(text("EsperaBarco"), "Listo");
}

TEST_F(MinigamesOnTheFarm, GoldPaidEndsTheLevelAndItsWaitHoldsAcrossARestart) {
  const int coins = storedPlayer()->Monedas;
  tapObject("EntradaMina");
  ASSERT_TRUE(shown("MinijuegoMina"));
  ASSERT_NE(aimAt("Gold"), nullptr);
  press("BotonLanzar");
  framesUntilHome(60 * 20);
  frames(1);
  const int score = ScoreMinaManager::Instance->score;
  ASSERT_GT(score, 0);
  EXPECT_EQ(text("PuntosMina"), "Monedas: " + std::to_string(score));
  press("BotonCobrar");
  expectBackOnTheFarm();
  EXPECT_EQ(storedPlayer()->Monedas, coins + score);
  EXPECT_FALSE(chooser().currentInstance) << "the level cashed in early is over";
  EXPECT_EQ(text("EsperaMina"), "4:59");
  EXPECT_GT(storedPlayer()->CooldownMina, 17000.0f) << "saved when the gold was paid";

  // A restart neither opens the mine nor pays again.
  closeGame();
  build();
  frames(2);
  EXPECT_NE(text("EsperaMina"), "Listo");
  tapObject("EntradaMina");
  frames(2);
  EXPECT_FALSE(shown("MinijuegoMina"));
  EXPECT_EQ(storedPlayer()->Monedas, coins + score);
  run("game-seconds 18000");
  EXPECT_EQ(text("EsperaMina"), "Listo");
  tapObject("EntradaMina");
  EXPECT_TRUE(shown("MinijuegoMina"));
  EXPECT_EQ(text("PuntosMina"), "Monedas: 0");
}

TEST_F(MinigamesOnTheFarm, LeavingWithNothingToPayKeepsTheLevelAndStartsNoWait) {
  const int coins = storedPlayer()->Monedas;
  tapObject("EntradaMina");
  frames(60);
  const host::GameObject* level = chooser().currentInstance.get();
  ASSERT_NE(level, nullptr);
  const std::string time = text("TiempoMina");
  platform->inject(host::Key::Back);
  expectBackOnTheFarm();
  EXPECT_EQ(text("EsperaMina"), "Listo");
  tapObject("EntradaMina");
  ASSERT_TRUE(shown("MinijuegoMina"));
  EXPECT_EQ(chooser().currentInstance.get(), level) << "the same level, with the time it had left";
  EXPECT_EQ(text("TiempoMina"), time);
  press("BotonCobrar");
  expectBackOnTheFarm();
  EXPECT_EQ(storedPlayer()->Monedas, coins);
  EXPECT_EQ(text("EsperaMina"), "Listo");
}

TEST_F(MinigamesOnTheFarm, DynamiteEndsTheLevelAndStartsTheMinesWait) {
  tapObject("EntradaMina");
  // Levels are drawn at random: go in until one with dynamite is in play.
  for (int visit = 0; visit < 20 && !aimAt("tnt"); ++visit) {
    chooser().destroylvl();
    press("BotonCobrar");
    run("game-seconds 18000");
    tapObject("EntradaMina");
  }
  host::GameObject* tnt = aimAt("tnt");
  ASSERT_NE(tnt, nullptr);
  // Right under the hook, so nothing else lies in the way.
  const host::Vec3 at = object("Gancho")->position();
  tnt->setPosition({at.x, at.y - 120, at.z});
  aimAt("tnt");
  press("BotonLanzar");
  framesUntilHome(60 * 20);
  EXPECT_TRUE(hook().hasTNT);
  frames(20);  // 18 game seconds, one a frame at the farm's scale
  EXPECT_FALSE(shown("NivelMina"));
  EXPECT_TRUE(shown("FinNivelMina"));
  press("BotonCobrar");
  expectBackOnTheFarm();
  EXPECT_EQ(text("EsperaMina"), "4:59");
}

TEST_F(MinigamesOnTheFarm, TheLevelsTimeRunningOutEndsItToo) {
  tapObject("EntradaMina");
  frames(1);
  run("seconds 80");  // every level lasts 75 real seconds at the most
  EXPECT_FALSE(shown("NivelMina"));
  EXPECT_TRUE(shown("FinNivelMina"));
  EXPECT_EQ(text("TiempoMina"), "00:00");
  platform->inject(host::Key::Back);
  expectBackOnTheFarm();
  EXPECT_NE(text("EsperaMina"), "Listo");
}

}  // namespace
}  // namespace layout_test
