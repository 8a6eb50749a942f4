// The goal in sight: every level-up shows its banner, and the line under the level pill says
// what the next level opens, from the same catalogues the seed picker and the pens' shop use.
#include <gtest/gtest.h>

#include <string>

#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"
#include "layout/content/LevelGoals.h"
#include "layout/farm/FarmSceneFixture.h"
#include "progression/LevelCurve.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"

namespace layout_test {
namespace {

using layout::farm::nextLevelGoal;

// One row of the table: the player's present level and the whole line expected for it. An empty
// goal means that no later level opens anything.
struct GoalCase {
  const char* name;
  int level;
  const char* goal;
};
void PrintTo(const GoalCase& c, std::ostream* os) { *os << c.name; }

class LevelGoalLine : public ::testing::TestWithParam<GoalCase> {};

TEST_P(LevelGoalLine, NamesTheNextLevelThatOpensSomethingAndWhat) {
  EXPECT_EQ(nextLevelGoal(GetParam().level), GetParam().goal);
}

// A crop and an animal that open at the same level share one line, joined by "y", as at level 2.
// Level 6 is the first with nothing ahead, and 40 checks that a level far past the catalogues also
// gives an empty line.
INSTANTIATE_TEST_SUITE_P(Levels, LevelGoalLine,
                         ::testing::Values(GoalCase{"NewFarm", 1, "Nivel 2: trigo"},
                                           GoalCase{"CropAndAnimal", 2, "Nivel 3: tomate y cerdo"},
                                           GoalCase{"AccentKept", 3, "Nivel 4: maíz"},
                                           GoalCase{"Cow", 4, "Nivel 5: calabaza y vaca"},
                                           GoalCase{"LastCrop", 5, "Nivel 6: fresa"}, GoalCase{"NothingLeft", 6, ""},
                                           GoalCase{"FarBeyond", 40, ""}),
                         testing_support::ByPrint());

TEST(LevelGoalLine, EveryCropAndAnimalOpenedLaterIsPromisedTheLevelBefore) {
  for (const layout::farm::CropContent& c : layout::farm::cropCatalogue()) {
    // What opens at level 1 is there from the start, so no earlier level can promise it.
    if (c.nivelRequerido <= 1) continue;
    const std::string goal = nextLevelGoal(c.nivelRequerido - 1);
    // rfind from position 0 can match only at the start, so the line must begin with this very
    // level, not a later one.
    EXPECT_EQ(goal.rfind("Nivel " + std::to_string(c.nivelRequerido) + ": ", 0), 0u) << goal;
    EXPECT_NE(goal.find(layout::farm::lowerCaseName(c)), std::string::npos) << goal;
  }
  for (const layout::farm::AnimalContent& a : layout::farm::animalCatalogue()) {
    if (a.nivelDesbloqueo <= 1) continue;
    std::string name = a.name;
    // Lowers the first letter by its ASCII distance ('C' becomes 'c'), which holds only for names
    // that begin with a plain A to Z.
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
    EXPECT_NE(nextLevelGoal(a.nivelDesbloqueo - 1).find(name), std::string::npos) << a.name;
  }
}

// A player one harvest short of the next level, from every level the early game passes.
class LevelUpOnTheFarm : public FarmSceneFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The level and experience are stored before build(), so the farm starts from them.
  void SetUp() override {
    FarmSceneFixture::SetUp();
    const int level = GetParam();
    PlayerEntityRepository& players = PlayerEntityRepository::Instance();
    (void)players.GetOrCreatePlayer();
    players.SavePlayerLevel(level, PlayerEntityRepository::DefaultPlayerId);
    players.SavePlayerExperience(LevelCurve::ThresholdAtLevel(level) - 10, PlayerEntityRepository::DefaultPlayerId);
    build();
    frames(2);
  }

  // Planting mode is ended first, so that the later taps water the plot. Each of the three rounds
  // lets time pass before its tap, and the fourth tap harvests.
  void harvestOneCarrot() {
    plantThroughPicker(-1, 0, "BotonZanahoria");
    press("BotonTerminarPlantar");
    for (int watering = 0; watering < 3; ++watering) run("game-seconds 610\ntap-cell MapaParcelas -1 0");
    run("frames 2\ntap-cell MapaParcelas -1 0\nframes 2");
  }
};

TEST_P(LevelUpOnTheFarm, ShowsItsBannerAndTheGoalLineMovesOnToTheNextLevel) {
  const int level = GetParam();
  // From level 5 the line is shown before the harvest ("Nivel 6: fresa") and gone after it, since
  // level 6 has no goal.
  EXPECT_EQ(shown("NivelSiguiente"), !nextLevelGoal(level).empty());
  if (shown("NivelSiguiente")) {
    EXPECT_EQ(text("TextoNivelSiguiente"), nextLevelGoal(level));
  }

  harvestOneCarrot();
  ASSERT_TRUE(shown("PanelNivel")) << "a banner at every level";
  EXPECT_EQ(text("TextoNivelNuevo"), "¡Has subido al nivel " + std::to_string(level + 1) + "!");
  EXPECT_FALSE(shown("NivelSiguiente")) << "the banner lies over the line's place";

  press("BotonCerrarNivel");
  frames(2);
  EXPECT_EQ(text("TextLevel"), "nivel: " + std::to_string(level + 1));
  const std::string goal = nextLevelGoal(level + 1);
  EXPECT_EQ(shown("NivelSiguiente"), !goal.empty());
  if (!goal.empty()) {
    EXPECT_EQ(text("TextoNivelSiguiente"), goal);
  }
}

// Range leaves out its end, so this runs levels 1 to 9; from 6 on, the banner must still come
// though no goal is left.
INSTANTIATE_TEST_SUITE_P(FromLevel, LevelUpOnTheFarm, ::testing::Range(1, 10),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace layout_test
