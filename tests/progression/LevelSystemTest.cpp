// The level system, its screen and the two experience displays.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <limits>

#include "support/game/GameSceneTest.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "progression/ExperienciaLogica.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpUI.h"
#include "progression/PlayerBootstrap.h"
#include "progression/SumarExperiencia.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"

namespace game_test {
namespace {

PlayerEntityRepository& players() { return PlayerEntityRepository::Instance(); }

// Starts from the stored record, or a new one, so that fields other than level and experience keep
// their values.
void storeLevel(int level, int experience) {
  Player p = *players().GetOrCreatePlayer();
  p.Level = level;
  p.Experience = experience;
  players().SavePlayer(p);
}

// Gives the unlock item a picture of its own, so a test can tell an icon put on the child from one
// that replaced the frame.
const host::SpritePtr kFrame = host::makeSprite("marco", 1, {0, 0, 8, 8}, 8);

// Wires the level system, its screen and the experience bar by hand. Tests change fields or the
// store around build(), and the frame that follows lets the components start with those values.
class LevelSystemTest : public GameSceneTest {
 protected:
  // A bootstrap, the level system with its screen, and the experience bar, in that order.
  void build(bool withBootstrap = true) {
    if (withBootstrap) scene().createObject("Arranque").addComponent<PlayerBootstrap>();
    host::GameObject& canvas = scene().createObject("HUD");
    canvas.addComponent<host::Canvas>();
    host::GameObject& screen = canvas.addChild("PantallaNivel");
    ui_ = &screen.addComponent<LevelUpUI>();
    host::GameObject& panel = screen.addChild("Panel");
    ui_->panel = panel.ref();
    ui_->levelText = host::Handle<host::Label>(panel.addChild("Texto").addComponent<host::Label>());
    host::GameObject& item = panel.addChild("Desbloqueo");
    itemFrame_ = &item.addComponent<host::ImageWidget>();  // the item's own frame picture
    itemFrame_->sprite = kFrame;
    itemName_ = &item.addChild("Nombre").addComponent<host::Label>();
    itemIcon_ = &item.addChild("Icono").addComponent<host::ImageWidget>();
    ui_->itemunlock = item.ref();
    // Closed once its children are in place, so a panel found active later was opened by a level
    // gain.
    panel.setActive(false);

    levels_ = &scene().createObject("Niveles").addComponent<LevelSystem>();
    levels_->LvlUpPanel = host::Handle<LevelUpUI>(ui_);

    host::GameObject& bar = canvas.addChild("Barra");
    bar_ = &bar.addComponent<ExperienciaLogica>();
    xpText_ = &bar.addChild("XP").addComponent<host::Label>();
    levelText_ = &bar.addChild("Nivel").addComponent<host::Label>();
    fill_ = &bar.addChild("Relleno").addComponent<host::ImageWidget>();
    bar_->textoExperiencia = host::Handle<host::Label>(xpText_);
    bar_->textoNivel = host::Handle<host::Label>(levelText_);
    bar_->fillImage = host::Handle<host::ImageWidget>(fill_);
  }
  // What the harvest does with a gain.
  bool gain(int amount) {
    // AddExperience only changes the level system; saving is left to the caller. The experience
    // save is what makes the bar redraw, and by then the threshold has moved on, so a gain that
    // reaches level 2 shows 121 and not 100. The level is saved only when it rose.
    const bool up = levels_->AddExperience(amount);
    players().SavePlayerExperience(levels_->Experience, 1);
    if (up) players().SavePlayerLevel(levels_->Level, 1);
    return up;
  }

  LevelUpUI* ui_ = nullptr;
  LevelSystem* levels_ = nullptr;
  ExperienciaLogica* bar_ = nullptr;
  host::Label* xpText_ = nullptr;
  host::Label* levelText_ = nullptr;
  host::Label* itemName_ = nullptr;
  host::ImageWidget* itemIcon_ = nullptr;
  host::ImageWidget* itemFrame_ = nullptr;
  host::ImageWidget* fill_ = nullptr;
};

// Nine gains stop at 90 and the tenth reaches exactly 100, which already counts as a level.
// Nothing is left over, and the next threshold is 121.
TEST_F(LevelSystemTest, ANewPlayerReachesLevelTwoWithTenHarvestsOfTenExperience) {
  build();
  frames(1);
  EXPECT_EQ(LevelSystem::ExperienceToNextLevel, 100);
  for (int i = 0; i < 9; ++i) EXPECT_FALSE(gain(10));
  EXPECT_EQ(xpText_->text(), "XP: 90/100");
  EXPECT_TRUE(gain(10));
  EXPECT_EQ(levels_->Level, 2);
  EXPECT_EQ(levels_->Experience, 0);
  EXPECT_EQ(LevelSystem::ExperienceToNextLevel, 121);
  EXPECT_EQ(xpText_->text(), "XP: 0/121");
  EXPECT_EQ(levelText_->text(), "nivel: 2");
  EXPECT_EQ(players().GetPlayer(1)->Level, 2);
}

// 95 + 30 = 125; the level takes 100 and leaves 25 towards 121, so the bar drops from 0.95 to
// about 0.21.
TEST_F(LevelSystemTest, AGainOverTheThresholdCarriesTheExcessAndTheBarShowsIt) {
  storeLevel(1, 95);
  build();
  frames(1);
  EXPECT_EQ(xpText_->text(), "XP: 95/100");
  EXPECT_FLOAT_EQ(fill_->fillAmount, 0.95f);
  EXPECT_TRUE(gain(30));
  EXPECT_EQ(levels_->Experience, 25);
  EXPECT_EQ(xpText_->text(), "XP: 25/121");
  EXPECT_FLOAT_EQ(fill_->fillAmount, 25.0f / 121.0f);
}

// activeInHierarchy also requires the panel's parents to be active, so this checks that the screen
// can really be seen. The two UIManager flags are static and are read without an instance.
TEST_F(LevelSystemTest, TheLevelUpScreenOpensOverTheMapWithTheText) {
  build();
  frames(1);
  EXPECT_TRUE(gain(100));
  EXPECT_TRUE(ui_->panel->activeInHierarchy());
  EXPECT_EQ(ui_->levelText->text(), "¡Has subido al nivel 2!");
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
}

// An unlock table with the outcome expected on reaching level 2: whether the item is shown, and
// whether the log line for a level without an entry appears.
struct UnlockCase {
  const char* name;
  std::vector<LevelUnlocks> unlocks;
  bool itemShown;
  bool logsWasa;
};

void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class UnlockScreenTest : public LevelSystemTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockScreenTest, TheScreenAnnouncesTheFirstItemOfTheNewLevel) {
  const UnlockCase& c = GetParam();
  build();
  // Set before the first frame, so the table is in place when the level system starts.
  levels_->unlocksPerLevel = c.unlocks;
  frames(1);
  // From level 1 this reaches level 2 exactly, so an entry for level 3 must have no effect.
  gain(100);
  EXPECT_EQ(ui_->itemunlock->activeSelf(), c.itemShown);
  EXPECT_EQ(countInfo("WASAAAAAAAAAA"), c.logsWasa ? 1 : 0);
  if (c.itemShown) {
    EXPECT_EQ(itemName_->text(), "Zanahoria");
    // back() is the level 2 entry in the one case that shows an item, and front() is its first
    // item; the second is not announced.
    EXPECT_EQ(itemIcon_->sprite, c.unlocks.back().unlockables.front().icon);
  }
  EXPECT_EQ(itemFrame_->sprite, kFrame);  // the icon goes to the child image only
}

const host::SpritePtr kCarrot = host::makeSprite("zanahoria", 1, {0, 0, 8, 8}, 8);

// Three outcomes: no entry for the level hides the item and logs; an entry without items hides it
// silently; an entry with two items shows the first. The last table puts level 3 ahead of level 2,
// so the entry has to be found by its level, not its position.
INSTANTIATE_TEST_SUITE_P(
    Desbloqueos, UnlockScreenTest,
    ::testing::Values(UnlockCase{"sinEntrada", {LevelUnlocks{3, {UnlockableItem{"Vaca", nullptr}}}}, false, true},
                      UnlockCase{"entradaVacia", {LevelUnlocks{2, {}}}, false, false},
                      UnlockCase{"conObjetos",
                                 {LevelUnlocks{3, {}},
                                  LevelUnlocks{2, {UnlockableItem{"Zanahoria", kCarrot}, UnlockableItem{"Cerdo", nullptr}}}},
                                 true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Within one run the threshold steps 100, 121, 146, while a start at level 3 works it out as 144.
// The two routes differ by 2, and the test holds both numbers.
TEST_F(LevelSystemTest, ARestartAtLevelThreeShowsTheThresholdComputedFromTheLevel) {
  build();
  frames(1);
  gain(100);
  gain(121);
  EXPECT_EQ(xpText_->text(), "XP: 0/146");

  // The game starts again: a new scene, the same store.
  restartGame();
  // The pointers still refer to the first scene's objects until build() fills them again.
  build();
  frames(1);
  EXPECT_EQ(levels_->Level, 3);
  EXPECT_EQ(xpText_->text(), "XP: 0/144");
}

// Calls the display directly, so the stored player is not involved. With a threshold of 100, -20
// and 500 fall outside the bar and are held at 0 and 1.
TEST_F(LevelSystemTest, TheBarIsEmptyForNegativeExperienceAndFullAboveTheThreshold) {
  build();
  frames(1);
  bar_->ActualizarExperienciaUI(-20);
  EXPECT_EQ(fill_->fillAmount, 0.0f);
  bar_->ActualizarExperienciaUI(500);
  EXPECT_EQ(fill_->fillAmount, 1.0f);
  // The lowest int stands for any threshold that is not positive: the bar must be empty and not
  // show a share of a negative number.
  LevelSystem::ExperienceToNextLevel = std::numeric_limits<std::int32_t>::min();
  bar_->ActualizarExperienciaUI(5);
  EXPECT_EQ(fill_->fillAmount, 0.0f);
}

TEST_F(LevelSystemTest, TheBarSkipsMissingWidgetsAndUnsubscribesWhenDestroyed) {
  build();
  // Cleared before the first frame, so the bar starts without them. The level label still exists
  // in the scene, and its empty text shows that nothing wrote to it.
  bar_->textoNivel = {};
  bar_->fillImage = {};
  frames(1);
  // Other listeners may be subscribed too, so the check is that exactly one goes away. The frame
  // after destroy() lets the removal take effect before counting.
  const std::size_t listeners = players().OnExperienciaChanged.size();
  players().SavePlayerExperience(42, 1);
  EXPECT_EQ(xpText_->text(), "XP: 42/100");
  EXPECT_EQ(levelText_->text(), "");
  scene().destroy(bar_->object());
  frames(1);
  EXPECT_EQ(players().OnExperienciaChanged.size(), listeners - 1);
  EXPECT_EQ(players().OnNivelChanged.size(), 0u);
  players().SavePlayerExperience(43, 1);  // nobody left to call
  EXPECT_EQ(players().GetPlayer(1)->Experience, 43);
}

// Creation order: the bootstrap makes the player before the level system reads it.
TEST_F(LevelSystemTest, TheBootstrapLetsTheLevelSystemReadAFreshPlayer) {
  // Removes any stored player, so the one read below can only have come from the bootstrap.
  players().DeletePlayer(1);
  build(true);
  frames(1);
  EXPECT_TRUE(levels_->playerRead());
  EXPECT_TRUE(warnings().empty());
}

// Without the bootstrap the first read finds nothing; the level system reads again before
// its first gain instead of counting from zero over the stored player.
TEST_F(LevelSystemTest, ALevelSystemThatFoundNoPlayerReadsItBeforeItsFirstGain) {
  players().DeletePlayer(1);
  build(false);
  frames(1);  // the bar creates the player when it first becomes active
  EXPECT_FALSE(levels_->playerRead());
  EXPECT_FALSE(warnings().empty());
  // Stands for a save made after the failed read. The gain must start from it: 170 + 2 = 172, one
  // short of level 4's 173, so no level is gained. Counting from zero would have saved 2 over the
  // 170.
  storeLevel(4, 170);
  EXPECT_FALSE(gain(2));
  EXPECT_EQ(levels_->Level, 4);
  EXPECT_EQ(levels_->Experience, 172);
  EXPECT_EQ(LevelSystem::ExperienceToNextLevel, 173);
  EXPECT_EQ(players().GetPlayer(1)->Experience, 172);
}

// --- the second display ------------------------------------------------------------------

class SumarExperienciaTest : public GameSceneTest {
 protected:
  // No handles are assigned here: the display finds its two labels by their object names, so those
  // names are part of the setup.
  void build() {
    host::GameObject& canvas = scene().createObject("HUD");
    canvas.addComponent<host::Canvas>();
    xp_ = &canvas.addChild("TextExperience").addComponent<host::Label>();
    level_ = &canvas.addChild("TextLevel").addComponent<host::Label>();
    display_ = &canvas.addChild("Sumar").addComponent<SumarExperiencia>();
  }
  host::Label* xp_ = nullptr;
  host::Label* level_ = nullptr;
  SumarExperiencia* display_ = nullptr;
};

// 90 + 15 = 105 gives level 2 with 5 left over. Unlike the level system, this display writes both
// values to the store itself.
TEST_F(SumarExperienciaTest, ItShowsTheStoredPlayerAndSavesItsOwnGains) {
  storeLevel(1, 90);
  build();
  frames(1);
  EXPECT_EQ(xp_->text(), "XP: 90/100");
  EXPECT_EQ(level_->text(), "Nivel: 1");
  display_->AddExperience(15);
  EXPECT_EQ(players().GetPlayer(1)->Level, 2);
  EXPECT_EQ(players().GetPlayer(1)->Experience, 5);
  EXPECT_EQ(LevelSystem::ExperienceToNextLevel, 121);
  EXPECT_EQ(xp_->text(), "XP: 5/121");
  EXPECT_EQ(level_->text(), "Nivel: 2");
}

// The store changes to 50 but the text stays at 0, because this display redraws on its own gains
// and does not listen for saves made elsewhere.
TEST_F(SumarExperienciaTest, ItDoesNotFollowNotifications) {
  build();
  frames(1);
  players().SavePlayerExperience(50, 1);
  EXPECT_EQ(xp_->text(), "XP: 0/100");
}

TEST_F(SumarExperienciaTest, MissingLabelsAreReportedAndSkipped) {
  build();
  // Renamed before the first frame, so the lookup finds no level label. That costs one warning;
  // the other label and the saving of gains go on working.
  level_->object().setName("OtroNombre");
  frames(1);
  EXPECT_EQ(xp_->text(), "XP: 0/100");
  EXPECT_EQ(warnings().size(), 1u);
  display_->AddExperience(1);
  EXPECT_EQ(players().GetPlayer(1)->Experience, 1);
}

TEST_F(SumarExperienciaTest, AGainThatCannotReadThePlayerChangesNothing) {
  storeLevel(3, 40);
  build();
  frames(1);
  // Armed after the display has started, so the failure hits the read inside the gain. Clearing it
  // lets the checks below read the real record, and the repeated gain then counts 40 + 5.
  store::StoreFaults::FailNext("Player.find");
  display_->AddExperience(5);  // counted from a new player it would save level 1 and 5
  store::StoreFaults::Clear();
  EXPECT_EQ(players().GetPlayer(1)->Level, 3);
  EXPECT_EQ(players().GetPlayer(1)->Experience, 40);
  display_->AddExperience(5);
  EXPECT_EQ(players().GetPlayer(1)->Experience, 45);
}

}  // namespace
}  // namespace game_test
