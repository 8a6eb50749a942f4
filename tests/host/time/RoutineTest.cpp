// Waiting routines: game-time waits follow the time scale, frame and condition waits, the
// state machine, cancelling, stop on hide, and delayed calls.
#include <gtest/gtest.h>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/time/Wait.h"
#include "support/EngineHarness.h"
#include "support/CaseNames.h"

namespace {

// A component whose routines write down when they resumed, in frames.
class Waiter : public host::Component {
 public:
  std::vector<std::uint64_t> woke;
  bool flag = false;
  int steps = 0;

  // Logs the frame in which the wait ended. The fixture runs frame 1 first, so a routine that
  // wakes after n frames logs n + 1.
  host::Routine WaitGame(double s) {
    co_await host::waitSeconds(s);
    woke.push_back(engine().time().frameCount());
  }
  host::Routine WaitReal(double s) {
    co_await host::waitRealSeconds(s);
    woke.push_back(engine().time().frameCount());
  }
  host::Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await host::nextFrame();
      woke.push_back(engine().time().frameCount());
    }
  }
  host::Routine UntilFlag() {
    // The lambda reads flag through this whenever the condition is checked, so the component must
    // outlive the wait.
    co_await host::waitUntil([this] { return flag; });
    woke.push_back(engine().time().frameCount());
  }
  host::Routine Forever() {
    // No exit of its own: it has to be stopped from outside.
    for (;;) {
      co_await host::waitSeconds(1);
      ++steps;
    }
  }
  host::Routine Throws() {
    // The wait makes the throw happen inside a frame, when the routine is resumed, and not inside
    // startRoutine.
    co_await host::nextFrame();
    throw std::runtime_error("sin agua");
  }
  // Takes a pointer because the handle is assigned only when startRoutine returns. The first wait
  // lets that assignment happen before self is used.
  host::Routine CancelsItself(host::RoutineHandle* self) {
    co_await host::nextFrame();
    self->cancel();
    self->cancel();  // twice is fine, also from inside
    ++steps;         // runs on to the next wait, then stops there
    co_await host::nextFrame();
    ++steps;
  }
};

class Routines : public ::testing::Test {
 protected:
  Routines() {
    obj = &h.scene().createObject("Pozo");
    w = &obj->addComponent<Waiter>();
    h.frames(1);  // frame 1: everything is live
  }
  testing_support::EngineHarness h;
  host::GameObject* obj;
  Waiter* w;
};

struct ScaleCase {
  float scale;
  double gameSeconds;
  int framesToWake;  // -1: never (within 600 frames)
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale " << c.scale << " wait " << c.gameSeconds << " s";
}

class GameWaits : public Routines, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameWaits, FollowTheTimeScale) {
  host::Time::setScale(GetParam().scale);
  w->startRoutine(w->WaitGame(GetParam().gameSeconds));
  for (int i = 0; i < 600 && w->woke.empty(); ++i) h.frames(1);
  if (GetParam().framesToWake < 0) {
    EXPECT_TRUE(w->woke.empty());
  } else {
    ASSERT_EQ(w->woke.size(), 1u);
    // Frame 1 ran before the start, hence the minus one: 0.5 s at scale 1 takes 30 frames, wakes
    // in frame 31 and gives 30.
    EXPECT_EQ(static_cast<int>(w->woke[0]) - 1, GetParam().framesToWake);
  }
}

// At 1/60 s per frame: scale 60 makes a frame one game second; 0.1 s then ends in the next
// frame. At scale 0 nothing that waits on game time ever wakes.
INSTANTIATE_TEST_SUITE_P(Scales, GameWaits,
                         ::testing::Values(ScaleCase{60, 0.1, 1}, ScaleCase{60, 5, 5},
                                           ScaleCase{1, 0.5, 30}, ScaleCase{1, 0, 1},
                                           ScaleCase{0, 0.1, -1}, ScaleCase{0, 0, 1}),
    testing_support::ByPrint());

TEST_F(Routines, AWaitThatBeganAtScaleZeroGoesOnOnceTimeMovesAgain) {
  host::Time::setScale(0);
  w->startRoutine(w->WaitGame(2));
  h.frames(100);
  EXPECT_TRUE(w->woke.empty());
  host::Time::setScale(60);
  // Each frame now adds 60/60 = 1 game second, so the 2 s wait needs two of them; the 100 frames
  // before added nothing.
  h.frames(1);
  EXPECT_TRUE(w->woke.empty());  // one game second passed
  h.frames(1);
  EXPECT_EQ(w->woke.size(), 1u);
}

TEST_F(Routines, RealTimeWaitsIgnoreTheTimeScale) {
  host::Time::setScale(0);
  w->startRoutine(w->WaitReal(0.5));
  // 29/60 s is about 0.483, short of 0.5; the thirtieth frame reaches it even with the scale at 0.
  h.frames(29);
  EXPECT_TRUE(w->woke.empty());
  h.frames(1);
  EXPECT_EQ(w->woke.size(), 1u);
}

TEST_F(Routines, NextFrameResumesOncePerFrameStartingWithTheNextOne) {
  w->startRoutine(w->Frames(3));
  // One frame more than the routine needs: it resumes in 2, 3 and 4, and frame 5 must add nothing.
  h.frames(4);
  EXPECT_EQ(w->woke, (std::vector<std::uint64_t>{2, 3, 4}));
}

TEST_F(Routines, WaitUntilResumesInTheFrameTheConditionHolds) {
  const host::RoutineHandle r = w->startRoutine(w->UntilFlag());
  h.frames(3);
  EXPECT_EQ(r.state(), host::RoutineState::Waiting);
  w->flag = true;
  h.frames(1);
  EXPECT_EQ(w->woke, (std::vector<std::uint64_t>{5}));
  EXPECT_EQ(r.state(), host::RoutineState::Finished);
}

TEST_F(Routines, HidingTheObjectStopsItsRoutinesForGood) {
  host::Time::setScale(60);
  const host::RoutineHandle r = w->startRoutine(w->Forever());
  h.frames(3);
  EXPECT_EQ(w->steps, 3);
  // No frame runs before the checks below: hiding cancels the routine and empties the component's
  // count within the call.
  obj->setActive(false);
  EXPECT_EQ(r.state(), host::RoutineState::Cancelled);
  EXPECT_EQ(w->routineCount(), 0u);
  obj->setActive(true);
  h.frames(3);
  EXPECT_EQ(w->steps, 3);  // stopped, not paused
}

TEST_F(Routines, DisablingOnlyTheComponentDoesNotStopThem) {
  host::Time::setScale(60);
  w->startRoutine(w->Forever());
  // The object stays active, so its routine keeps getting one step per frame although the
  // component is disabled.
  w->setEnabled(false);
  h.frames(2);
  EXPECT_EQ(w->steps, 2);
}

TEST_F(Routines, CancelIsSafeTwiceAfterTheEndAndOnAnEmptyHandle) {
  host::RoutineHandle r = w->startRoutine(w->Forever());
  r.cancel();
  r.cancel();
  EXPECT_EQ(r.state(), host::RoutineState::Cancelled);
  host::RoutineHandle empty;
  empty.cancel();
  EXPECT_EQ(empty.state(), host::RoutineState::Cancelled);
  host::RoutineHandle done = w->startRoutine(w->Frames(1));
  h.frames(1);
  EXPECT_EQ(done.state(), host::RoutineState::Finished);
  // The routine has run to its end, so a late cancel must not turn Finished into Cancelled.
  done.cancel();
  EXPECT_EQ(done.state(), host::RoutineState::Finished);
}

TEST_F(Routines, ARoutineCancelledFromInsideStopsAtItsNextWait) {
  host::RoutineHandle self;
  self = w->startRoutine(w->CancelsItself(&self));
  // The first frame resumes it, cancels twice and counts one step; the other two must not carry it
  // past its second wait.
  h.frames(3);
  EXPECT_EQ(w->steps, 1);
  EXPECT_EQ(self.state(), host::RoutineState::Cancelled);
}

TEST_F(Routines, AnExceptionEndsTheRoutineWithAnErrorLine) {
  host::LogCapture log;
  const host::RoutineHandle r = w->startRoutine(w->Throws());
  h.frames(1);
  // A throw counts as an end, not as a cancel. The logged line holds the component type, the
  // object name and the exception's text.
  EXPECT_EQ(r.state(), host::RoutineState::Finished);
  const auto errors = log.texts(host::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Waiter on 'Pozo': sin agua"), std::string::npos) << errors[0];
}

TEST_F(Routines, ARoutineCannotStartOnAHiddenObject) {
  host::LogCapture log;
  obj->setActive(false);
  // The call still hands back a usable handle, already Cancelled, and logs its warning before it
  // returns.
  const host::RoutineHandle r = w->startRoutine(w->Frames(1));
  EXPECT_EQ(r.state(), host::RoutineState::Cancelled);
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Warning, "Routine not started"));
}

TEST_F(Routines, DelayedCallsRunOnceAndCanBeCancelled) {
  host::Time::setScale(60);
  int ran = 0, cancelled = 0, real = 0;
  w->callAfter(3, [&] { ++ran; });
  host::RoutineHandle c = w->callAfter(3, [&] { ++cancelled; });
  host::Time::setScale(0);
  // Registered while game time stands still. Clock::Real makes the delay count real seconds, so
  // 0.25 s is 15 frames whatever the scale.
  w->callAfter(0.25, [&] { ++real; }, host::Clock::Real);
  host::Time::setScale(60);
  h.frames(2);
  // Two game seconds have passed, so the cancel comes one frame before the call was due.
  c.cancel();
  h.frames(5);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(real, 0);  // 7/60 of a real second so far
  // 2 + 5 + 8 = 15 frames, the 0.25 real seconds asked for.
  h.frames(8);
  EXPECT_EQ(real, 1);
}

}  // namespace
