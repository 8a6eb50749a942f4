// The farm's clock and the minigames' entries, in the farm scene as a player meets them: the
// clock on the HUD, the waits over the boat and the mine, what a ready entry opens and the way
// back, and the saves a restart resumes from.
#include <gtest/gtest.h>

#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "world/Cooldown.h"

namespace layout_test {
namespace {

class FarmTime : public FarmSceneFixture {
 protected:
  // A tap on the screen point over an object of the map.
  void tapObject(const std::string& name) {
    const std::optional<host::Vec2> p = engine->screenPointOf(name);
    ASSERT_TRUE(p) << name;
    run("tap " + std::to_string(static_cast<int>(p->x)) + " " + std::to_string(static_cast<int>(p->y)));
  }
  Cooldown& mineWait() { return *object("EsperaMina")->getComponent<Cooldown>(); }
};

TEST_F(FarmTime, ANewFarmsClockReadsNoonOfDayOneAndMovesOnAQuarterHourAtATime) {
  build();
  frames(1);
  EXPECT_EQ(text("TextoReloj"), "12:00 PM\nDía 1");
  run("game-seconds 890");
  EXPECT_EQ(text("TextoReloj"), "12:00 PM\nDía 1");
  run("game-seconds 20");
  EXPECT_EQ(text("TextoReloj"), "12:15 PM\nDía 1");
  EXPECT_NEAR(storedPlayer()->Tiempo, 43200 + 900, 1.0);
  press("BotonPausa");
  frames(60 * 60);  // a real minute paused: a game hour, had the clock run
  press("BotonContinuar");
  frames(1);
  EXPECT_EQ(text("TextoReloj"), "12:15 PM\nDía 1");
  EXPECT_NEAR(storedPlayer()->Tiempo, 43200 + 900, 1.0);
}

TEST_F(FarmTime, TheEntriesWaitFiveGameMinutesThenAReadyEntryOpensItsMinigameAndLeadsBack) {
  build();
  frames(1);
  EXPECT_EQ(text("EsperaMina"), "0:04");
  EXPECT_EQ(text("EsperaBarco"), "0:04");
  tapObject("EntradaMina");  // still waiting: nothing opens
  frames(2);
  EXPECT_FALSE(shown("MinijuegoMina"));
  run("game-seconds 300");
  EXPECT_EQ(text("EsperaMina"), "Listo");
  EXPECT_EQ(text("EsperaBarco"), "Listo");

  tapObject("EntradaMina");
  EXPECT_TRUE(shown("MinijuegoMina"));
  EXPECT_FALSE(shown("Granja"));
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  press("BotonCobrar");
  frames(2);
  EXPECT_FALSE(shown("MinijuegoMina"));
  EXPECT_TRUE(shown("Granja"));
  EXPECT_FALSE(UIManager::IsUIOpen);
  EXPECT_FALSE(UIManager::BlockMovement);
  EXPECT_EQ(text("EsperaMina"), "Listo");  // the level goes on: no new wait yet

  tapObject("EntradaBarco");  // the back key is a way back too
  EXPECT_TRUE(shown("MinijuegoPesca"));
  platform->inject(host::Key::Back);
  frames(3);
  EXPECT_FALSE(shown("MinijuegoPesca"));
  EXPECT_TRUE(shown("Granja"));
  EXPECT_EQ(host::Time::scale(), 60.0f);
}

TEST_F(FarmTime, AMineWaitAtLevelThreeIsSavedShownAndResumedAfterARestart) {
  build();
  frames(1);
  PlayerEntityRepository::Instance().SavePlayerMinaLevel(3, 1);
  mineWait().ResetCooldown();
  EXPECT_EQ(storedPlayer()->CooldownMina, 7200.0f);
  frames(1);
  EXPECT_EQ(text("EsperaMina"), "1:59");
  run("game-seconds 1000");  // saved on the first frame of 1:45
  closeGame();
  build();
  frames(1);
  EXPECT_EQ(text("EsperaMina"), "1:45");
  run("game-seconds 6400");
  EXPECT_EQ(text("EsperaMina"), "Listo");
}

// The clock shares the HUD's top right with the level pill, the weather note and the frame
// counter: none covers another, on any of the three screens the farm is looked at on.
TEST_F(FarmTime, TheClockCoversNoOtherPieceOfTheHud) {
  for (host::SizeI size : {host::SizeI{640, 360}, host::SizeI{1280, 720}, host::SizeI{2400, 1080}}) {
    screen = size;
    build();
    frames(1);
    const host::RectF clock = object("Reloj")->rectLayout()->screenRect();
    for (const char* other : {"Experiencia", "AvisoTiempo", "ContadorFPS", "BotonPausa"}) {
      const host::RectF r = object(other)->rectLayout()->screenRect();
      const bool apart = r.x >= clock.x + clock.w || clock.x >= r.x + r.w || r.y >= clock.y + clock.h ||
                         clock.y >= r.y + r.h;
      EXPECT_TRUE(apart) << other << " at " << size.w << "x" << size.h;
    }
    closeGame();
  }
}

// The names docs/layout.md lists for the clock, the entries, the camera, the music and the
// pause screen's settings.
class FarmTimeObject : public FarmSceneFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(FarmTimeObject, IsThereUnderItsName) {
  build();
  frames(1);
  EXPECT_NE(object(GetParam()), nullptr) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Names, FarmTimeObject,
                         ::testing::Values("Reloj", "EsferaReloj", "AgujaMinutos", "AgujaHoras", "TextoReloj",
                                           "ContadorFPS", "TextoFPS", "Musica", "EntradaMina", "EntradaBarco",
                                           "EsperaMina", "EsperaBarco", "DeslizadorVolumen", "TextoVolumen",
                                           "BotonFPS"),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

}  // namespace
}  // namespace layout_test
