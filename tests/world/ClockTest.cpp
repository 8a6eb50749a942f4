// The farm's clock: the label's text, the quarter-hour saves, the hands, and the time scale
// that stops them all.
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"
#include "support/game/GameSceneTest.h"
#include "world/Hora.h"
#include "world/ManejoHora.h"
#include "world/MovimientoManecilla.h"

namespace game_test {
namespace {

struct TimeText {
  const char* name;
  double seconds;
  const char* text;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const TimeText& c, std::ostream* os) { *os << c.name; }

class ClockText : public ::testing::TestWithParam<TimeText> {};

TEST_P(ClockText, ReadsTheHourMinuteHalfOfTheDayAndDay) {
  EXPECT_EQ(Hora::Texto(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, ClockText,
    ::testing::Values(TimeText{"Midnight", 0, "12:00 AM\nDía 1"}, TimeText{"Noon", 43200, "12:00 PM\nDía 1"},
                      TimeText{"OneInTheMorning", 3600 + 59, "1:00 AM\nDía 1"},
                      TimeText{"ElevenFiftyNine", 11 * 3600 + 59 * 60 + 59.9, "11:59 AM\nDía 1"},
                      TimeText{"AQuarterPastOne", 13 * 3600 + 15 * 60, "1:15 PM\nDía 1"},
                      TimeText{"NextMidnight", 86400, "12:00 AM\nDía 2"},
                      TimeText{"TenDaysOn", 10 * 86400 + 23 * 3600 + 45 * 60, "11:45 PM\nDía 11"}),
    [](const ::testing::TestParamInfo<TimeText>& i) { return std::string(i.param.name); });

class ClockTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    host::Time::setScale(60);  // the farm's: one game second a frame
  }

  void storeTime(float seconds) {
    PlayerEntityRepository::Instance().GetOrCreatePlayer();
    PlayerEntityRepository::Instance().SavePlayerTiempo(seconds, 1);
  }
  float storedTime() { return PlayerEntityRepository::Instance().GetPlayer(1)->Tiempo; }

  // The clock label, and the two hands on objects of their own.
  void build(const std::string& before = "") {
    host::GameObject& canvas = scene().createObject("HUD");
    canvas.addComponent<host::Canvas>();
    host::GameObject& o = canvas.addChild("Reloj");
    label_ = &o.addComponent<host::Label>(before);
    hora_ = &o.addComponent<Hora>();
    hora_->clockText = host::Handle<host::Label>(*label_);
    minute_ = &scene().createObject("Minutos");
    minute_->addComponent<MovimientoManecilla>().selectedHand = HandType::MinuteHand;
    hour_ = &scene().createObject("Horas");
    hour_->addComponent<MovimientoManecilla>().selectedHand = HandType::HourHand;
  }

  int saves() const { return countInfo("Accedido a Player"); }

  host::Label* label_ = nullptr;
  Hora* hora_ = nullptr;
  host::GameObject* minute_ = nullptr;
  host::GameObject* hour_ = nullptr;
};

TEST_F(ClockTest, ANewPlayersClockReadsNoonOfDayOneOnTheFirstFrameAndSavesIt) {
  build();
  frames(1);
  EXPECT_EQ(label_->text(), "12:00 PM\nDía 1");
  EXPECT_FLOAT_EQ(storedTime(), 43201.0f);
  EXPECT_FLOAT_EQ(hora_->currentTimeInSeconds, 43201.0);
}

TEST_F(ClockTest, SavesOnceAtEachQuarterHourOnItsFirstFrame) {
  build();
  frames(1);
  log_.clear();
  frames(15 * 60 - 2);  // up to 12:14:59
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(label_->text(), "12:00 PM\nDía 1");
  frames(1);  // 12:15:00
  EXPECT_EQ(saves(), 1);
  EXPECT_EQ(label_->text(), "12:15 PM\nDía 1");
  EXPECT_FLOAT_EQ(storedTime(), 43200.0f + 15 * 60);
  frames(59);  // the rest of minute 15 saves nothing more
  EXPECT_EQ(saves(), 1);
  frames(15 * 60);
  EXPECT_EQ(saves(), 2);
  EXPECT_EQ(label_->text(), "12:30 PM\nDía 1");
}

TEST_F(ClockTest, AStepJumpingAWholeQuarterMinuteSkipsThatQuarter) {
  storeTime(43200 + 14 * 60 + 30);  // 12:14:30
  build("antes");
  frames(1);
  EXPECT_EQ(label_->text(), "antes");  // not a quarter: the label keeps what it had
  log_.clear();
  host::Time::setScale(90 * 60);  // one frame: 90 game seconds, from 12:14:31 past the whole of minute 15
  frames(1);
  EXPECT_EQ(saves(), 0);
  EXPECT_EQ(label_->text(), "antes");
}

TEST_F(ClockTest, ATimeScaleOfZeroStopsTheLabelTheHandsAndTheSaves) {
  build();
  frames(30);
  const double time = hora_->currentTimeInSeconds;
  const float minuteAngle = minute_->localRotation(), hourAngle = hour_->localRotation();
  log_.clear();
  host::Time::setScale(0);
  frames(20 * 60);
  EXPECT_EQ(hora_->currentTimeInSeconds, time);
  EXPECT_EQ(minute_->localRotation(), minuteAngle);
  EXPECT_EQ(hour_->localRotation(), hourAngle);
  EXPECT_EQ(saves(), 0);
}

TEST_F(ClockTest, ARestartResumesFromTheLastQuarterHourShown) {
  build();
  frames(20 * 60);  // 12:20
  restartGame();
  host::Time::setScale(60);
  build();
  frames(1);
  EXPECT_EQ(label_->text(), "12:15 PM\nDía 1");
}

TEST_F(ClockTest, ManejoHoraSetsItsTimeScaleWhenFirstActive) {
  host::Time::setScale(1);
  scene().createObject("Hora").addComponent<ManejoHora>().timeScaleMultiplier = 30;
  frames(1);
  EXPECT_EQ(host::Time::scale(), 30);
}

struct HandCase {
  const char* name;
  float saved;
  float minuteDeg;
  float hourDeg;
};

// Named in test listings by its name, not by its bytes.
void PrintTo(const HandCase& c, std::ostream* os) { *os << c.name; }

class HandStart : public ClockTest, public ::testing::WithParamInterface<HandCase> {};

// The hour hand starts on the whole hour; negative angles are clockwise.
TEST_P(HandStart, PointsAtTheSavedTime) {
  storeTime(GetParam().saved);
  build();
  host::Time::setScale(0);  // the first frame only places the hands
  frames(1);
  EXPECT_FLOAT_EQ(minute_->localRotation(), GetParam().minuteDeg);
  EXPECT_FLOAT_EQ(hour_->localRotation(), GetParam().hourDeg);
}

INSTANTIATE_TEST_SUITE_P(Clock, HandStart,
                         ::testing::Values(HandCase{"Midnight", 0, 0, 0}, HandCase{"Noon", 43200, 0, 0},
                                           HandCase{"TwentyPastThree", 3 * 3600 + 20 * 60 + 59, -120, -90},
                                           HandCase{"HalfPastNineAtNight", 21 * 3600 + 30 * 60, -180, -270}),
                         [](const ::testing::TestParamInfo<HandCase>& i) { return std::string(i.param.name); });

TEST_F(ClockTest, TheHandsTurnSixDegreesAGameMinuteAndThirtyAGameHour) {
  storeTime(0);
  build();
  frames(1);   // placed at 0, then the first game second
  frames(59);  // one game minute
  EXPECT_NEAR(minute_->localRotation(), -6.0f, 1e-3);
  EXPECT_NEAR(hour_->localRotation(), -0.5f, 1e-4);
  frames(60 * 59);  // one game hour
  EXPECT_NEAR(minute_->localRotation(), 0.0f, 1e-2);  // a whole turn
  EXPECT_NEAR(hour_->localRotation(), -30.0f, 1e-2);
}

TEST_F(ClockTest, AClockWhoseSavedTimeCannotBeReadNeverSavesOverIt) {
  storeTime(1000);
  build();
  // The clock's first read fails; the store works again afterwards, so a save would land.
  store::StoreFaults::FailNext("Player.find", 1);
  log_.clear();
  frames(30 * 60);
  EXPECT_EQ(saves(), 0);
  EXPECT_FLOAT_EQ(storedTime(), 1000.0f);
  EXPECT_EQ(label_->text(), "12:30 PM\nDía 1");  // it still runs for the eye, from the start
}

}  // namespace
}  // namespace game_test
