// The scheduler: random pauses, one event at a time, the pause counted from an event's end.
#include <gtest/gtest.h>

#include "host/engine/Engine.h"
#include "host/time/Time.h"
#include "support/game/GameSceneTest.h"
#include "world/RandomEvents.h"

namespace game_test {
namespace {

// An event that lasts `length` game seconds and then hides its own object.
class EventoDePrueba : public host::Component {
 public:
  // The length is in game seconds, so a time scale of 0 holds the event open too.
  explicit EventoDePrueba(double length) : length_(length) {}
  int starts = 0;
  // Stays at -1 until the first start, and each later start overwrites it.
  double startedAt = -1;

 protected:
  // Runs each time the object is shown, so an event hidden halfway and shown again counts as a new
  // start and gets its full length anew.
  void onShow() override {
    ++starts;
    startedAt = engine().time().clock();
    callAfter(length_, [this] { object().setActive(false); });
  }

 private:
  double length_;
};

class RandomEventsTest : public GameSceneTest {
 protected:
  // Seeds the engine's generator before the scheduler exists, so its draws depend on the seed. At
  // scale 1 a frame is 1/60 of a game second. The events are children of the scheduler's object,
  // so hiding that object takes them along.
  RandomEvents& scheduler(int events, std::uint64_t seed) {
    engine().random().seed(seed);
    host::Time::setScale(1);
    host::GameObject& o = scene().createObject("Eventos");
    RandomEvents& r = o.addComponent<RandomEvents>();
    for (int i = 0; i < events; ++i) {
      host::GameObject& e = o.addChild("Evento" + std::to_string(i));
      eventos_.push_back(&e.addComponent<EventoDePrueba>(20.0));
      e.setActive(false);
      r.eventos.push_back(e.ref());
    }
    return r;
  }
  int running() const {
    int n = 0;
    for (const EventoDePrueba* e : eventos_) n += e->object().activeSelf();
    return n;
  }
  int starts() const {
    int n = 0;
    for (const EventoDePrueba* e : eventos_) n += e->starts;
    return n;
  }
  std::vector<EventoDePrueba*> eventos_;
};

class RandomEventsSeeds : public RandomEventsTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(RandomEventsSeeds, TheFirstEventStartsWithinThePauseAndOnlyOneRunsAtATime) {
  RandomEvents& r = scheduler(3, GetParam());
  frames(1);
  EXPECT_EQ(r.fase(), RandomEvents::Fase::Pausa);
  EXPECT_GE(r.restante(), 30.0f);
  EXPECT_LE(r.restante(), 60.0f);
  // 4 real... game minutes at scale 1: several events, never two at once.
  double lastEnd = 0, previousStart = -1;
  for (int frame = 0; frame < 60 * 400; ++frame) {
    frames(1);
    ASSERT_LE(running(), 1);
    for (const EventoDePrueba* e : eventos_) {
      // Skips events already handled and those not yet started, whose -1 is not above the initial
      // previousStart of -1.
      if (e->startedAt <= previousStart) continue;
      if (previousStart < 0) {
        EXPECT_GE(e->startedAt, 30.0);
        EXPECT_LE(e->startedAt, 60.0 + 2.0 / 60) << "between the pause's ends, plus one frame";
      } else {
        EXPECT_GE(e->startedAt - lastEnd, 30.0 - 2.0 / 60) << "the pause counts from the previous event's end";
        EXPECT_LE(e->startedAt - lastEnd, 60.0 + 3.0 / 60);
      }
      previousStart = e->startedAt;
      // The end is worked out from the 20-second length given in scheduler(). An event starting at
      // 45 s ends at 65 s, so the next is due between 95 and 125 s.
      lastEnd = e->startedAt + 20.0;
    }
  }
  // Even with the longest pauses a round takes 60 + 20 = 80 s, which puts starts at 60, 140, 220,
  // 300 and 380 s; asking for four leaves one to spare.
  EXPECT_GE(starts(), 4);
  EXPECT_GE(engine().time().clock(), 399.0);
}

INSTANTIATE_TEST_SUITE_P(Semillas, RandomEventsSeeds, ::testing::Values(1u, 7u, 42u, 2026u),
                         [](const auto& info) { return "Semilla" + std::to_string(info.param); });

// The sequences can match only if draws made elsewhere after seeding do not shift the scheduler's
// choices. Which event starts, and in what order, is compared; the times are not.
TEST_F(RandomEventsTest, TheSameSeedGivesTheSameEventsWhateverElseDrawsRandomNumbers) {
  auto order = [this](bool drawMore) {
    scheduler(3, 99);
    // Sized from eventos_, so this has to come after scheduler() has filled it.
    std::vector<int> seen, counted(eventos_.size(), 0);
    for (int frame = 0; frame < 60 * 300; ++frame) {
      if (drawMore) (void)engine().random().range(0, 1000);  // another part of the game drawing
      frames(1);
      for (std::size_t i = 0; i < eventos_.size(); ++i)
        for (; counted[i] < eventos_[i]->starts; ++counted[i]) seen.push_back(static_cast<int>(i));
    }
    restartGame();
    // Without this the second run would add its events behind the first run's three, and the
    // recorded indices would no longer match.
    eventos_.clear();
    return seen;
  };
  const std::vector<int> quiet = order(false);
  EXPECT_EQ(order(true), quiet);
  // Keeps two empty sequences from passing as equal.
  EXPECT_GE(quiet.size(), 3u);
}

TEST_F(RandomEventsTest, AnEmptyListWarnsOncePerPauseAndKeepsWaiting) {
  scheduler(0, 5);
  frames(1);
  for (int i = 0; i < 60 * 200; ++i) frames(1);
  const auto lines = warnings();
  const auto n = std::count(lines.begin(), lines.end(), std::string("RandomEvents: no hay eventos en la lista."));
  EXPECT_GE(n, 3);  // 200 s of pauses of 30 to 60 s
  // 200 / 60 gives at least 3 whole pauses and 200 / 30 at most 6, so 7 allows one extra.
  EXPECT_LE(n, 7);
}

TEST_F(RandomEventsTest, AFarmHiddenDuringAnEventPicksItUpAgainWhenShown) {
  RandomEvents& r = scheduler(1, 3);
  frames(1);
  // 70 s outlasts the longest pause; the limit stops the loop if no event ever comes, and the
  // ASSERT then reports it.
  for (int i = 0; i < 60 * 70 && r.fase() != RandomEvents::Fase::Evento; ++i) frames(1);
  ASSERT_EQ(r.fase(), RandomEvents::Fase::Evento);
  frames(60 * 5);
  r.object().setActive(false);  // a minigame hides the farm, events and all
  frames(60 * 60);
  r.object().setActive(true);
  EXPECT_EQ(eventos_[0]->starts, 2) << "the event starts again with the farm";
  // One second past the restarted event's full 20 s, and well inside the next pause of at least 30
  // s.
  frames(60 * 21);
  EXPECT_EQ(r.fase(), RandomEvents::Fase::Pausa) << "and the schedule goes on after it";
}

TEST_F(RandomEventsTest, NothingStartsWhileTimeStandsStill) {
  scheduler(3, 11);
  frames(1);
  host::Time::setScale(0);
  // At scale 1 these frames would be 120 s, twice the longest pause.
  frames(60 * 120);
  EXPECT_EQ(starts(), 0);
}

}  // namespace
}  // namespace game_test
