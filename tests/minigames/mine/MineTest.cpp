// The mine on a small screen canvas: the swinging hook shot out, grabbing a nugget or dynamite
// and reeling it home, the score and its payment, the level chooser and the countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/areas/BoxArea.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "minigames/mine/ElegidorNivel.h"
#include "minigames/mine/GanchoMov.h"
#include "minigames/mine/ScoreMinaManager.h"
#include "minigames/mine/SumarScoreMina.h"
#include "minigames/mine/Temporizador.h"
#include "minigames/mine/TextoScore.h"
#include "store/PlayerEntityRepository.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// Drives the mine's components on a hand-built canvas. Opening the mine makes the chooser put a
// level into the panel and set its countdown; a shot sends the hook out until it reaches its limit
// or touches a piece, then it reels back to the start point, where gold is scored and dynamite
// explodes. Two clocks run side by side: the hook moves in game seconds, one per frame here, while
// the countdown loses a sixtieth of a second per frame.
constexpr host::Vec2 kHookStart{0, 300};

// The defaults give a nugget worth 10 that comes back at 5, the pace of the empty hook; value and
// speed are read only for the Gold tag.
struct Piece {
  const char* tag;
  host::Vec2 at;
  int value = 10;
  float speed = 5;
};

host::GameObject& element(host::GameObject& parent, const std::string& name, host::Vec2 at, host::Vec2 size) {
  host::GameObject& o = parent.addChild(name);
  o.addComponent<host::RectLayout>().place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
  return o;
}

// The pieces are captured by value because the template builds its objects when the chooser
// instantiates it, after this function has returned. The index in the names keeps pieces with the
// same tag apart, as in Gold0 and Gold1.
host::Template level(const std::string& name, std::vector<Piece> pieces) {
  return host::Template(name, [pieces](host::GameObject& root) {
    root.addComponent<host::RectLayout>().fillParent();
    int i = 0;
    for (const Piece& p : pieces) {
      host::GameObject& o = element(root, std::string(p.tag) + std::to_string(i++), p.at, {30, 30});
      o.setTag(p.tag);
      o.addComponent<host::BoxArea>(30.0f, 30.0f);
      if (std::string(p.tag) == "Gold") {
        SumarScoreMina& gold = o.addComponent<SumarScoreMina>();
        gold.scoreValue = p.value;
        gold.velocidad = p.speed;
      }
    }
  });
}

class MineTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    PlayerEntityRepository::Instance().GetOrCreatePlayer();
    host::Time::setScale(60);  // the mine keeps the farm's scale: one frame is one game second
    host::GameObject& canvas = scene().createObject("Pantalla");
    canvas.addComponent<host::Canvas>();
    mine_ = &canvas.addChild("MinijuegoMina");
    mine_->addComponent<host::RectLayout>().fillParent();
    // Kept inactive while the parts are wired up, so the chooser picks nothing until open() has
    // given it levels and times.
    mine_->setActive(false);
    levelScreen_ = &mine_->addChild("NivelMina");
    levelScreen_->addComponent<host::RectLayout>().fillParent();
    panel_ = &levelScreen_->addChild("Panel");
    panel_->addComponent<host::RectLayout>().fillParent();
    rope_ = &element(*levelScreen_, "Cuerda", kHookStart, {4, 0});
    // With the pivot on the top edge, the rope grows downward from the start point when its height
    // changes.
    rope_->getComponent<host::RectLayout>()->setPivot({0.5f, 1.0f});
    hookObject_ = &element(*levelScreen_, "Gancho", kHookStart, {20, 20});
    hookObject_->addComponent<host::BoxArea>(20.0f, 20.0f);
    hook_ = &hookObject_->addComponent<GanchoMov>();
    hook_->rope = rope_->ref();
    hook_->explosionPrefab = host::Template("Explosion", [](host::GameObject& e) {
      e.addComponent<host::RectLayout>().setSize({60, 60});
    });
    host::GameObject& timerObject = element(*levelScreen_, "Tiempo", {0, 330}, {100, 30});
    timerObject.addComponent<host::Label>();
    timer_ = &timerObject.addComponent<Temporizador>();
    timer_->objectToDeactivate = levelScreen_->ref();
    host::GameObject& scoreObject = element(*mine_, "Puntos", {-500, 330}, {200, 30});
    scoreObject.addComponent<host::Label>();
    scoreObject.addComponent<TextoScore>();
    score_ = &mine_->addComponent<ScoreMinaManager>();
    chooser_ = &mine_->addComponent<ElegidorNivel>();
    chooser_->panel = panel_->ref();
    chooser_->temportizador = timer_;
    timer_->lvl = chooser_;
  }

  // The lists have to be in place before the activation, because that is when the chooser looks at
  // them.
  void open(std::vector<host::Template> levels, std::vector<int> times) {
    chooser_->objectPrefabs = std::move(levels);
    chooser_->timers = std::move(times);
    mine_->setActive(true);
    frames(1);
  }

  // Stops the swing pointing at `angle` and shoots.
  void shootAt(float angle) {
    hook_->rotationSpeed = 0;
    hook_->currentAngle = angle;
    hook_->Extender();
  }

  host::Vec2 hookAt() const { return hookObject_->getComponent<host::RectLayout>()->anchoredPosition(); }
  int coins() { return PlayerEntityRepository::Instance().GetPlayer(1)->Monedas; }

  // Counts the frames while the hook is out, the way down included if it is called right after a
  // shot. The limit keeps a hook that never returns from hanging the test; in that case the limit
  // itself comes back.
  int framesUntilHome(int limit) {
    int n = 0;
    while (hook_->extending && n < limit) {
      frames(1);
      ++n;
    }
    return n;
  }

  host::GameObject* mine_ = nullptr;
  host::GameObject* levelScreen_ = nullptr;
  host::GameObject* panel_ = nullptr;
  host::GameObject* rope_ = nullptr;
  host::GameObject* hookObject_ = nullptr;
  GanchoMov* hook_ = nullptr;
  Temporizador* timer_ = nullptr;
  ScoreMinaManager* score_ = nullptr;
  ElegidorNivel* chooser_ = nullptr;
};

TEST_F(MineTest, AHookShotStraightDownGoesItsReachThenComesBackAtItsSpeed) {
  open({level("Vacio", {})}, {60});
  shootAt(180);
  float lowest = kHookStart.y;
  int n = 0;
  // n++ is skipped once isMovingDown is false, so n ends as the exact number of frames spent going
  // down: 350 units at 5 a frame make 70.
  while (hook_->isMovingDown && n++ < 200) {
    frames(1);
    lowest = std::min(lowest, hookAt().y);
    EXPECT_NEAR(hookAt().x, kHookStart.x, 1e-3f);
  }
  EXPECT_NEAR(kHookStart.y - lowest, 350.0f, 5.0f);
  EXPECT_EQ(n, 70);  // 5 units a game second, one game second a frame
  // The rope hangs from the start point down to the hook.
  const host::RectLayout& rope = *rope_->getComponent<host::RectLayout>();
  EXPECT_NEAR(rope.size().y, kHookStart.y - hookAt().y, 1e-3f);
  EXPECT_NEAR(std::fmod(rope_->localRotation() + 360.0f, 360.0f), 0.0f, 1e-3f);
  EXPECT_EQ(framesUntilHome(200), 69);  // home once within 5 units of the start
  EXPECT_FALSE(hook_->extending);
}

// At 30 degrees a frame the swing can pass a limit by up to one step before it turns, hence 60 and
// 300 as outer bounds. Forty frames cover 1200 degrees, several full sweeps, so the inner bounds
// prove that both ends are approached.
TEST_F(MineTest, TheSwingTurnsBackAtNinetyAndTwoHundredSeventyDegrees) {
  open({level("Vacio", {})}, {60});
  hook_->rotationSpeed = 30;
  float low = 1000, high = -1000;
  for (int i = 0; i < 40; ++i) {
    frames(1);
    low = std::min(low, hook_->currentAngle);
    high = std::max(high, hook_->currentAngle);
  }
  EXPECT_GE(low, 90.0f - 30.0f);
  EXPECT_LE(high, 270.0f + 30.0f);
  EXPECT_LT(low, 120.0f);
  EXPECT_GT(high, 240.0f);
  EXPECT_NEAR(hookObject_->localRotation(), hook_->currentAngle + 180.0f, 1e-3f);
}

// Half the nugget and half the hook make 25, so the hook turns near y 125; the way home less the
// last 5 units is then about 170, or 68 frames at 2.5 a frame.
TEST_F(MineTest, ANuggetScoresOnlyWhenItArrivesAndSlowsTheReturn) {
  open({level("Uno", {{"Gold", {0, 100}, 50, 2.5f}})}, {60});
  shootAt(180);
  int n = 0;
  while (hook_->isMovingDown && n++ < 100) frames(1);
  EXPECT_EQ(countInfo("Oro recogido"), 1);
  EXPECT_EQ(score_->score, 0);  // grabbed, not yet home
  const float turnedAt = hookAt().y;
  const int home = framesUntilHome(400);
  EXPECT_NEAR(static_cast<float>(home), (kHookStart.y - turnedAt - 5.0f) / 2.5f, 2.0f);
  EXPECT_EQ(score_->score, 50);
  EXPECT_EQ(countInfo("Score: 50"), 1);
  frames(1);
  EXPECT_EQ(panel_->child(0).childCount(), 0u);  // the nugget is gone
  EXPECT_EQ(hook_->velocidadRecogida, hook_->hookSpeed);
}

// The gold at 150 is met near y 175, and the hook turns there, short of the dynamite below it.
TEST_F(MineTest, OnlyTheFirstThingTouchedInATripIsCarried) {
  open({level("Dos", {{"Gold", {0, 150}, 20}, {"tnt", {0, 100}}})}, {60});
  shootAt(180);
  framesUntilHome(400);
  EXPECT_EQ(countInfo("Oro recogido"), 1);
  EXPECT_EQ(countInfo("TNT recogida"), 0);
  EXPECT_EQ(score_->score, 20);
}

TEST_F(MineTest, DynamiteExplodesAtHomeFreezesTheHookAndEndsTheLevel18GameSecondsLater) {
  open({level("Peligro", {{"tnt", {0, 150}}})}, {60});
  shootAt(180);
  framesUntilHome(400);
  EXPECT_EQ(countInfo("TNT recogida"), 1);
  EXPECT_TRUE(hook_->hasTNT);
  EXPECT_NE(hookObject_->findChild("Explosion"), nullptr);
  const float angle = hook_->currentAngle;
  // shootAt() left the speed at 0, which would keep the angle still by itself; with 100, only the
  // freeze can hold it.
  hook_->rotationSpeed = 100;
  frames(10);
  EXPECT_EQ(hook_->currentAngle, angle);  // frozen
  EXPECT_TRUE(levelScreen_->activeSelf());
  // Ten frames plus nine pass the 18 game seconds with one frame to spare.
  frames(9);
  EXPECT_FALSE(levelScreen_->activeSelf());
  EXPECT_FALSE(chooser_->currentInstance);
  EXPECT_FALSE(hook_->hasTNT);
  EXPECT_EQ(score_->score, 0);
}

// The score stays a running total, 150 at the end, while each upload pays only what was added
// since the last one: 120, then 0, then 30.
TEST_F(MineTest, TheUploadPaysTheScoreOnceAndLaterGoldOnlyOnce) {
  open({level("Vacio", {})}, {60});
  const int before = coins();
  score_->AddScore(120);
  score_->UploadScore();
  score_->UploadScore();
  EXPECT_EQ(coins(), before + 120);
  score_->AddScore(30);
  score_->UploadScore();
  EXPECT_EQ(coins(), before + 150);
  frames(1);
  EXPECT_EQ(scene().find("Puntos")->getComponent<host::Label>()->text(), "Monedas: 150");
}

TEST_F(MineTest, TheCountdownShowsMinutesAndSecondsAndEndsTheLevelAtZero) {
  open({level("Vacio", {})}, {90});
  const host::Label& label = *timer_->timerText;
  EXPECT_EQ(label.text(), "01:29");  // the first frame's step is already counted
  frames(60 * 89);
  EXPECT_EQ(label.text(), "00:00");  // less than one second left
  EXPECT_TRUE(chooser_->currentInstance);
  // After 5341 frames about 0.98 seconds remain; 62 more carry the count past zero, where it must
  // stop at exactly 0.
  frames(62);
  EXPECT_FALSE(chooser_->currentInstance);
  EXPECT_FALSE(levelScreen_->activeSelf());
  EXPECT_EQ(timer_->timeRemaining, 0.0f);
}

// Either level may come up, so the test remembers the instance and its name. The 100 inactive
// frames must cost no time: only the one frame after the return, a sixtieth of a second, is
// missing.
TEST_F(MineTest, ComingBackFindsTheSameLevelWithTheTimeItHadLeft) {
  open({level("A", {}), level("B", {})}, {60, 45});
  const host::GameObject* first = chooser_->currentInstance.get();
  ASSERT_NE(first, nullptr);
  frames(600);
  const float left = timer_->timeRemaining;
  mine_->setActive(false);
  frames(100);
  mine_->setActive(true);
  frames(1);
  EXPECT_EQ(chooser_->currentInstance.get(), first);
  EXPECT_NEAR(timer_->timeRemaining, left - 1.0f / 60.0f, 1e-3f);
  EXPECT_EQ(countInfo("Instanciado: " + first->name()), 1);
}

TEST_F(MineTest, AnEmptyLevelListWarnsAndKeepsTheCountdown) {
  open({}, {});
  EXPECT_FALSE(chooser_->currentInstance);
  EXPECT_EQ(warnings().size(), 1u);
  chooser_->objectPrefabs = {level("A", {})};
  // The level list is filled again so that the missing panel is what the next activation complains
  // about; the error comes with the activation itself, without a frame.
  chooser_->panel = {};
  mine_->setActive(false);
  mine_->setActive(true);
  EXPECT_NE(std::find(errors().begin(), errors().end(), "No se ha asignado el panel."), errors().end());
}

struct TimeCase {
  const char* name;
  float seconds;
  const char* text;
};

class CountdownText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(CountdownText, IsMinutesAndSecondsFloored) {
  EXPECT_EQ(Temporizador::Format(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, CountdownText,
                         ::testing::Values(TimeCase{"SeventyFive", 75.0f, "01:15"}, TimeCase{"JustUnder", 89.99f, "01:29"},
                                           TimeCase{"Zero", 0.0f, "00:00"}, TimeCase{"Negative", -3.0f, "00:00"},
                                           TimeCase{"TenMinutes", 600.0f, "10:00"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
