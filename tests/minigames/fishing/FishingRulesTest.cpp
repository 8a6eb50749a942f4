// The rules of a fishing round that need no scene: the sequence never repeats a movement a third
// time, the required score, the progress bar's text and colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene/Scene.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "minigames/fishing/BarLogic.h"
#include "minigames/fishing/GameManager.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// Checks the parts of a fishing round that come down to numbers: the random movement list, the
// score it demands, and the bar that shows the score as a share of that demand. A movement with
// both sides counts as two fish and a single side as one, so the list fixes the fish total and
// with it the required score. The bar tests overwrite the manager's scores by hand and then run
// frames, since BarLogic picks them up from the manager as frames pass.
struct RequiredCase {
  const char* name;
  int fish;
  int required;
};

class RequiredScore : public ::testing::TestWithParam<RequiredCase> {};

// With 11 fish the maximum is 165 and 70 percent is 115.5, which goes to the even 116; with 13 it
// is 195 and 136.5, which goes down to the even 136. Rounding halves up would give 137 there.
TEST_P(RequiredScore, IsSeventyPercentOfFifteenPerFishRoundedHalfToEven) {
  EXPECT_EQ(GameManager::RequiredScoreFor(GetParam().fish), GetParam().required);
}

INSTANTIATE_TEST_SUITE_P(Fish, RequiredScore,
                         ::testing::Values(RequiredCase{"Ten", 10, 105}, RequiredCase{"ElevenHalfGoesUp", 11, 116},
                                           RequiredCase{"ThirteenHalfGoesDown", 13, 136},
                                           RequiredCase{"ThirtyFour", 34, 357}, RequiredCase{"Forty", 40, 420}),
                         [](const auto& info) { return std::string(info.param.name); });

class FishingSequenceTest : public GameSceneTest {};

TEST_F(FishingSequenceTest, NoMovementComesThreeTimesInARowAndTheLengthStaysInItsBounds) {
  GameManager& manager = scene().createObject("Pesca").addComponent<GameManager>();
  int counts[3] = {0, 0, 0};  // left, right, both
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    engine().random().seed(seed);
    manager.GenerateMovementsList();
    const auto& list = manager.movementsList;
    // Ten to twenty movements of one or two fish each give a round of 10 to 40 fish.
    ASSERT_GE(list.size(), 10u);
    ASSERT_LE(list.size(), 20u);
    for (std::size_t i = 0; i < list.size(); ++i) {
      ASSERT_TRUE(list[i].left || list[i].right);
      // The check above rules out a movement with neither side, which would otherwise be counted
      // as right here.
      counts[list[i].left && list[i].right ? 2 : list[i].left ? 0 : 1]++;
      if (i >= 2) {
        ASSERT_FALSE(list[i] == list[i - 1] && list[i] == list[i - 2]) << "seed " << seed << " at " << i;
      }
    }
  }
  // Each kind comes about a third of the time (the run rule only nudges it).
  const int total = counts[0] + counts[1] + counts[2];
  for (int c : counts) {
    EXPECT_GT(c, total / 4);
    EXPECT_LT(c, total * 5 / 12);
  }
}

TEST_F(FishingSequenceTest, TheRequiredScoreIsLoggedWithTheFishAndTheBestScore) {
  GameManager& manager = scene().createObject("Pesca").addComponent<GameManager>();
  // One double and two singles make 4 fish, 60 points at most, and 70 percent of that is 42.
  manager.movementsList = {{true, true}, {true, false}, {false, true}};
  manager.CalculateRequiredScore();
  EXPECT_EQ(manager.requiredScore, 42);
  EXPECT_EQ(countInfo("Puntaje requerido: 42, Peces totales: 4, Puntaje máximo posible: 60"), 1);
}

TEST_F(FishingSequenceTest, ASecondManagerRemovesItself) {
  GameManager& first = scene().createObject("Pesca").addComponent<GameManager>();
  host::GameObject& other = scene().createObject("OtraPesca");
  other.addComponent<GameManager>();
  frames(1);
  EXPECT_EQ(GameManager::Instance.get(), &first);
  EXPECT_EQ(scene().find("OtraPesca"), nullptr);
}

TEST(BarText, ShowsTwoDecimalsWithADecimalComma) {
  EXPECT_EQ(BarLogic::PercentageText(10.0f / 105.0f * 100.0f), "Porcentaje: 9,52%");
  EXPECT_EQ(BarLogic::PercentageText(100.0f), "Porcentaje: 100,00%");
}

class BarLogicTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    manager_ = &scene().createObject("Pesca").addComponent<GameManager>();
    host::GameObject& bar = scene().createObject("Barra");
    image_ = &bar.addComponent<host::ImageWidget>();
    label_ = &bar.addComponent<host::Label>();
    logic_ = &bar.addComponent<BarLogic>();
    logic_->Bar = image_;
    logic_->Text = label_;
    frames(1);
    manager_->requiredScore = 105;  // after the round start drew its own
    manager_->score = 0;
    // This frame lets the bar take in 0 of 105, so a test's first change of score is seen as a
    // rise.
    frames(1);
  }
  GameManager* manager_ = nullptr;
  host::ImageWidget* image_ = nullptr;
  host::Label* label_ = nullptr;
  BarLogic* logic_ = nullptr;
};

TEST_F(BarLogicTest, ARiseFlashesYellowAndFillsAtOnceAFallFlashesRed) {
  manager_->score = 10;
  frames(1);
  EXPECT_EQ(label_->text(), "Porcentaje: 9,52%");
  EXPECT_NEAR(image_->fillAmount, 10.0f / 105.0f, 1e-5f);
  EXPECT_GE(image_->color.r, 245);
  EXPECT_GE(image_->color.g, 225);  // yellow, a fortieth of the way to grey
  EXPECT_LT(image_->color.b, 20);
  manager_->score = 0;
  frames(1);
  EXPECT_GE(image_->color.r, 245);
  EXPECT_LT(image_->color.g, 20);  // red
  // Holds the green channel of the fresh red flash; grey has more green, so a higher value after
  // 60 frames shows the fade.
  const std::uint8_t red = image_->color.g;
  frames(60);
  EXPECT_GT(image_->color.g, red);  // the flash fades toward grey
}

}  // namespace
}  // namespace game_test
