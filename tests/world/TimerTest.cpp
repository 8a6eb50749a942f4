// The countdown label: it reads its number, counts it down one unit per 60 game seconds and
// removes its object at 0; it stands still while hidden or paused and goes on when shown.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "support/game/GameSceneTest.h"
#include "world/Timer.h"

namespace game_test {
namespace {

class TimerTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    host::Time::setScale(60);  // one game second a frame, as on the farm
  }
  // A world label with a Timer on it (the countdown template's shape), started by one frame.
  host::Label& makeLabel(const std::string& text) {
    host::GameObject& root = scene().createObject("Cuenta");
    root.addComponent<host::Canvas>(host::CanvasMode::World, host::SizeI{80, 30});
    label_ = &root.addComponent<host::Label>(text);
    timer_ = &root.addComponent<Timer>();
    object_ = root.ref();
    frames(1);
    return *label_;
  }
  bool gone() const { return !object_; }
  // Runs frames until `seconds` game seconds have passed since the label started.
  void until(double seconds) {
    while (engine().time().clock() < start_ + seconds) frames(1);
  }

  host::Label* label_ = nullptr;
  Timer* timer_ = nullptr;
  host::ObjectRef object_;
  double start_ = 0;
};

TEST_F(TimerTest, CountsDownOneUnitEverySixtyGameSecondsAndRemovesItselfAtZero) {
  makeLabel("3s");
  start_ = engine().time().clock();
  EXPECT_EQ(timer_->tiempoRestante, 3);
  EXPECT_EQ(label_->text(), "3s");
  // A wait resumes in the first frame at or after its end: just before each mark the label
  // still shows the old number, just after it the new one.
  for (const auto& [seconds, expected] : {std::pair{59.0, "3s"}, {61.0, "2s"}, {119.0, "2s"}, {121.0, "1s"},
                                          {179.0, "1s"}}) {
    until(seconds);
    EXPECT_EQ(label_->text(), expected) << "at " << seconds << " game seconds";
  }
  until(181);
  EXPECT_TRUE(gone()) << "it wrote 0s at 180 and removed itself then";
}

TEST_F(TimerTest, ALabelThatReadsZeroGoesAtOnceAndOneThatIsNoNumberStaysWithAWarning) {
  makeLabel("0s");
  frames(1);
  EXPECT_TRUE(gone());

  makeLabel("abc");
  frames(200);
  EXPECT_FALSE(gone());
  EXPECT_EQ(label_->text(), "abc");
  ASSERT_FALSE(warnings().empty());
  EXPECT_NE(warnings().back().find("Cuenta"), std::string::npos) << warnings().back();
}

TEST_F(TimerTest, StandsStillWhilePausedOrHiddenAndGoesOnWhenShownAgain) {
  makeLabel("2s");
  host::Time::setScale(0);
  frames(300);
  EXPECT_EQ(label_->text(), "2s") << "the pause screen stops game time";
  host::Time::setScale(60);
  object_->setActive(false);  // a minigame hides the farm
  frames(300);
  EXPECT_EQ(label_->text(), "2s");
  object_->setActive(true);
  frames(62);
  EXPECT_EQ(label_->text(), "1s") << "shown again, it counts on from where it stood";
  frames(62);
  EXPECT_TRUE(gone());
}

struct NumberCase {
  const char* name;
  const char* text;
  std::optional<int> number;
};

// Names the case in test listings.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class TimerNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TimerNumber, ReadsTheNumberLeftWhenEverySIsRemoved) {
  EXPECT_EQ(Timer::LeerNumero(GetParam().text), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(
    Textos, TimerNumber,
    ::testing::Values(NumberCase{"Segundos", "18s", 18}, NumberCase{"SinS", "7", 7},
                      NumberCase{"Blancos", "  9s ", 9}, NumberCase{"Mas", "+4s", 4},
                      NumberCase{"Menos", "-2s", -2}, NumberCase{"SDentro", "1s2", 12},
                      NumberCase{"Vacio", "", std::nullopt}, NumberCase{"SoloS", "ss", std::nullopt},
                      NumberCase{"Letras", "abc", std::nullopt}, NumberCase{"Decimal", "1.5s", std::nullopt},
                      NumberCase{"DemasiadoGrande", "2147483648s", std::nullopt},
                      NumberCase{"BlancoEnMedio", "1 2s", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
