// The minigames' waits: their lengths by upgrade level, the label, the quarter-hour saves, the
// entry they open, and what a restart or the pause screen does to them.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "host/areas/BoxArea.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "shell/AbrirInterfazClick.h"
#include "store/PlayerEntityRepository.h"
#include "support/game/GameSceneTest.h"
#include "world/Cooldown.h"

namespace game_test {
namespace {

struct LengthCase {
  const char* name;
  int tipo;
  int level;
  float seconds;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class CooldownLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(CooldownLength, FollowsTheMinigamesUpgradeLevel) {
  EXPECT_EQ(Cooldown::Duracion(GetParam().tipo, GetParam().level), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cooldowns, CooldownLength,
    ::testing::Values(LengthCase{"Mine0", 1, 0, 18000}, LengthCase{"Mine1", 1, 1, 15000},
                      LengthCase{"Mine2", 1, 2, 10500}, LengthCase{"Mine3", 1, 3, 7200},
                      LengthCase{"MineLevel4IsLevel0", 1, 4, 18000}, LengthCase{"MineNegativeIsLevel0", 1, -1, 18000},
                      LengthCase{"Boat0", 2, 0, 24000}, LengthCase{"Boat1", 2, 1, 18000},
                      LengthCase{"Boat2", 2, 2, 15000}, LengthCase{"Boat3", 2, 3, 12000},
                      LengthCase{"AnyOtherTipoIsTheBoat", 0, 3, 12000},
                      LengthCase{"BoatLevel9IsLevel0", 2, 9, 24000}),
    [](const ::testing::TestParamInfo<LengthCase>& i) { return std::string(i.param.name); });

class CooldownTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    host::Time::setScale(60);
    repo().GetOrCreatePlayer();
  }
  static PlayerEntityRepository& repo() { return PlayerEntityRepository::Instance(); }
  Player stored() { return *repo().GetPlayer(1); }

  // An entry object with its area and entry component, and the wait's label over it.
  Cooldown& build(int tipo) {
    host::GameObject& entry = scene().createObject("Entrada");
    entry.addComponent<host::BoxArea>(1.0f, 1.0f);
    entry_ = &entry.addComponent<AbrirInterfazClick>();
    entry_->setEnabled(false);
    host::GameObject& canvas = entry.addChild("Cartel");
    canvas.addComponent<host::Canvas>(host::CanvasMode::World, host::SizeI{100, 40});
    host::GameObject& text = canvas.addChild("Espera");
    label_ = &text.addComponent<host::Label>();
    cooldown_ = &text.addComponent<Cooldown>();
    cooldown_->tipo = tipo;
    cooldown_->objeto = host::Handle<AbrirInterfazClick>(*entry_);
    return *cooldown_;
  }

  int saves() const { return countInfo("Accedido a Player"); }

  AbrirInterfazClick* entry_ = nullptr;
  host::Label* label_ = nullptr;
  Cooldown* cooldown_ = nullptr;
};

TEST_F(CooldownTest, AMineWaitAtLevelThreeSavesItsLengthAtOnceAndCountsItDown) {
  repo().SavePlayerMinaLevel(3, 1);
  build(1);
  repo().SaveCooldownMina(0, 1);
  frames(1);
  EXPECT_TRUE(entry_->enabled());
  cooldown_->ResetCooldown();
  EXPECT_FALSE(entry_->enabled());
  EXPECT_EQ(stored().CooldownMina, 7200.0f);
  frames(1);
  EXPECT_EQ(label_->text(), "1:59");
  frames(7198);
  EXPECT_EQ(label_->text(), "0:00");  // 1 second left
  frames(1);
  EXPECT_EQ(label_->text(), "0:00");  // the frame that reaches 0
  EXPECT_EQ(cooldown_->currentTimeInSeconds, 0.0f);
  EXPECT_FALSE(entry_->enabled());
  frames(1);
  EXPECT_EQ(label_->text(), "Listo");
  EXPECT_TRUE(entry_->enabled());
}

TEST_F(CooldownTest, TheBoatsWaitIsSavedInItsOwnField) {
  repo().SavePlayerBarcoLevel(1, 1);
  build(2);
  frames(1);
  cooldown_->ResetCooldown();
  EXPECT_EQ(stored().CooldownBarco, 18000.0f);
  EXPECT_EQ(stored().CooldownMina, 300.0f);
}

TEST_F(CooldownTest, SavesOnTheFirstFrameOfEachQuarterMarkOfTheCount) {
  repo().SaveCooldownMina(31 * 60 + 30, 1);  // 0:31 and a half
  build(1);
  frames(1);
  log_.clear();
  frames(29);  // still in minute 31
  EXPECT_EQ(saves(), 0);
  frames(1);  // the first frame of minute 30
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(stored().CooldownMina, 31 * 60.0f - 1);
  frames(60);  // the rest of minute 30 and into 29
  EXPECT_EQ(saves(), 1);
  frames(14 * 60);  // minute 15
  EXPECT_EQ(saves(), 2);
  frames(15 * 60);  // minute 0: the last save, the first frame below a game minute
  EXPECT_EQ(saves(), 3);
  EXPECT_EQ(stored().CooldownMina, 59.0f);
  frames(60);
  EXPECT_EQ(label_->text(), "Listo");
  EXPECT_EQ(saves(), 3);  // the final 0 is not saved
}

TEST_F(CooldownTest, ARestartResumesTheSavedWaitAndANewPlayersWaitIsFiveGameMinutes) {
  build(1);
  frames(1);
  EXPECT_EQ(label_->text(), "0:04");  // 300 game seconds: five real seconds on the farm
  repo().SavePlayerMinaLevel(3, 1);
  cooldown_->ResetCooldown();
  frames(20 * 60);  // 1:40 left; saved on the first frame of 1:45
  EXPECT_EQ(stored().CooldownMina, 6359.0f);
  restartGame();
  host::Time::setScale(60);
  build(1);
  frames(1);
  EXPECT_EQ(cooldown_->currentTimeInSeconds, 6358.0f);
  EXPECT_EQ(label_->text(), "1:45");
  EXPECT_FALSE(entry_->enabled());
}

TEST_F(CooldownTest, AWaitSavedAsZeroOpensTheEntryOnTheFirstFrame) {
  repo().SaveCooldownMina(0, 1);
  build(1);
  frames(1);
  EXPECT_EQ(label_->text(), "Listo");
  EXPECT_TRUE(entry_->enabled());
}

TEST_F(CooldownTest, ThePauseScreensTimeScaleOfZeroHoldsTheWait) {
  build(1);
  frames(10);
  const float left = cooldown_->currentTimeInSeconds;
  host::Time::setScale(0);
  frames(600);
  EXPECT_EQ(cooldown_->currentTimeInSeconds, left);
}

TEST_F(CooldownTest, ADamagedStoredWaitCountsAsReady) {
  Player p = stored();
  p.CooldownMina = -50;
  repo().SavePlayer(p);
  build(1);
  frames(2);
  EXPECT_EQ(label_->text(), "Listo");
}

}  // namespace
}  // namespace game_test
