// The headless driver's script runner on a small scene of its own: what each command does to
// frames and touches, and how a bad line stops the run and says where.
#include "host/backend/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/areas/BoxArea.h"
#include "host/areas/PressEvent.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/ImageFiles.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "support/TempDir.h"
#include "support/CaseNames.h"

namespace {

using host::headless::ScriptEnd;
using host::headless::ScriptOutcome;

// The camera clears to this colour, and the screenshot test expects to read it back from the
// picture at (300, 5).
constexpr host::Color kBackground{10, 20, 30, 255};

// Writes down every touch of every frame, and the presses and taps of its object's area.
struct TouchRecorder : host::Component {
  struct Seen {
    std::uint64_t frame;
    std::int64_t id;
    host::TouchPhase phase;
    host::Vec2 at;
  };
  std::vector<Seen> seen;
  int presses = 0, taps = 0;
  int quitAtFrame = 0;                       // > 0: asks the engine to quit in that frame
  // Not owned: the flag belongs to the test and must outlive the run.
  std::atomic<bool>* raiseAtFrame2 = nullptr;  // a stop signal arriving mid-run

  void onFrame(const host::FrameStep& step) override {
    for (const host::Touch& t : engine().input().touches())
      seen.push_back({step.frame, t.id, t.phase, t.position});
    if (quitAtFrame > 0 && step.frame == static_cast<std::uint64_t>(quitAtFrame))
      engine().requestQuit();
    // The flag goes up while frame 2 is still running, so that frame completes and the runner can
    // notice the signal only afterwards.
    if (raiseAtFrame2 && step.frame == 2) raiseAtFrame2->store(true);
  }
  void onPress(const host::PressEvent&) override { ++presses; }
  void onTap(const host::PressEvent&) override { ++taps; }
};

// A 320 x 180 headless screen; the camera shows 45 pixels per world unit around (0, 0).
//   Camara  the camera          Mapa     an isometric tile map at (0, 0), cells -9 to 9 both ways
//   Caja    a box area at (0, 0), with the recorder
//   UI      a screen canvas:  Boton (a button with the caption "Vale"), Apagado (a button that
//           is not interactable), Texto (a label "Hola"), Oculto (a hidden label "Secreto")
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Time::setScale(1);
    platform = host::sdl::HeadlessPlatform::create({320, 180});
    ASSERT_NE(platform, nullptr);
    engine = std::make_unique<host::Engine>(*platform);
    host::Scene& scene = engine->scene();

    // A half height of 2 puts 4 world units on 180 pixels, which gives the 45 pixels per unit that
    // the expected positions rest on.
    auto& camera = scene.createObject("Camara").addComponent<host::Camera>(2.0f);
    camera.background = kBackground;
    auto& map = scene.createObject("Mapa").addComponent<host::Tilemap>();
    const auto tile = host::makeSprite("suelo", 1, {0, 0, 64, 32}, 32);
    // Two opposite corner tiles are enough to stretch the map's bounds to -9 to 9 both ways. The
    // cells between them stay empty, and tap-cell accepts them all the same.
    map.setTile({-9, -9, 0}, tile);
    map.setTile({9, 9, 0}, tile);
    host::GameObject& box = scene.createObject("Caja");
    box.addComponent<host::BoxArea>(1.0f, 1.0f);
    // The recorder sits on the same object as the box area, since it is that object's presses and
    // taps it counts.
    recorder = &box.addComponent<TouchRecorder>();

    host::GameObject& ui = scene.createObject("UI");
    ui.addComponent<host::Canvas>(host::CanvasMode::Screen, host::SizeI{320, 180});
    button = &addButton(ui, "Boton", {40, 40});
    button->onClick.add([this] { ++clicks; });
    addButton(ui, "Apagado", {280, 40}).setInteractable(false);
    ui.addChild("Texto").addComponent<host::Label>("Hola");
    host::GameObject& hidden = ui.addChild("Oculto");
    hidden.addComponent<host::Label>("Secreto");
    // Hidden only after its label is in place. Press must refuse this object, while print still
    // answers with its text.
    hidden.setActive(false);
  }
  // Tests here set scales such as 0 and 60; the static value is put back so that tests outside
  // this fixture do not inherit it.
  void TearDown() override { host::Time::setScale(1); }

  // The position is the button's centre, measured from the canvas origin with y upwards. At (40,
  // 40) a 60 x 30 button covers x 10 to 70 and y 25 to 55 on the canvas.
  host::Button& addButton(host::GameObject& ui, const char* name, host::Vec2 at) {
    host::GameObject& o = ui.addChild(name);
    o.addComponent<host::RectLayout>().place({0, 0}, {0.5f, 0.5f}, at, {60, 30});
    o.addComponent<host::ImageWidget>();
    auto& b = o.addComponent<host::Button>();
    // The caption is a label on a child, so that print can be shown to answer for the button and
    // not for the text below it.
    o.addChild("Leyenda").addComponent<host::Label>("Vale");
    return b;
  }

  // Each call builds a new runner, so a touch left down by a failed script does not block the same
  // id in the next one. The engine, its frame count and the collected output carry on from call to
  // call.
  ScriptOutcome run(const std::string& script, host::headless::ScriptLimits limits = {}) {
    host::headless::ScriptRunner runner(*engine, *platform, out, limits);
    if (stop) runner.setStopFlag(stop);
    return runner.run(script);
  }

  // Keeps the order of the frames, and holds one entry for each frame in which the touch was
  // reported.
  std::vector<host::TouchPhase> phasesOf(std::int64_t id) const {
    std::vector<host::TouchPhase> phases;
    for (const auto& s : recorder->seen)
      if (s.id == id) phases.push_back(s.phase);
    return phases;
  }

  // Declared first and therefore destroyed last, after the engine and the platform.
  testing_support::TempDataFolder data;
  std::unique_ptr<host::sdl::HeadlessPlatform> platform;
  std::unique_ptr<host::Engine> engine;
  TouchRecorder* recorder = nullptr;
  host::Button* button = nullptr;
  int clicks = 0;
  // Collects what print writes, over all the runs of a test; empty it between runs to look at one
  // run alone.
  std::ostringstream out;
  // Null unless a test wants a stop signal; then run() hands it to the runner before the script
  // starts.
  std::atomic<bool>* stop = nullptr;
};

// --- frames and time ----------------------------------------------------------------------------

struct FrameCase {
  const char* script;
  float timeScale;
  std::int64_t frames;
};

void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.script << " at scale " << c.timeScale; }

class RunnerFrames : public Runner, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(RunnerFrames, RunTheFramesTheLineAsksFor) {
  // Has to come after SetUp, which puts the scale back to 1.
  host::Time::setScale(GetParam().timeScale);
  const ScriptOutcome outcome = run(GetParam().script);
  EXPECT_EQ(outcome.end, ScriptEnd::Finished) << outcome.error;
  EXPECT_EQ(outcome.frames, GetParam().frames);
  // The engine is new in each case, so the platform's own count must match the count the runner
  // reports.
  EXPECT_EQ(platform->frameCount(), GetParam().frames);
}

// A frame lasts 1/60 s, so 0.05 s is 3 frames, and 0.01 s, less than one frame, still takes 1.
// Plain seconds ignore the time scale: 2 s at scale 0 is 120 frames. Game seconds follow it: at
// scale 2 each frame is worth 2/60 s, so 1 game second takes 30 frames. The script with a comment
// and an empty line runs 2 + 6 = 8. A tap uses two frames, and a touch line runs none by itself.
INSTANTIATE_TEST_SUITE_P(
    Commands, RunnerFrames,
    ::testing::Values(FrameCase{"frames 5", 1, 5}, FrameCase{"frames 0", 1, 0},
                      FrameCase{"seconds 1", 1, 60}, FrameCase{"seconds 0.05", 1, 3},
                      FrameCase{"seconds 0.01", 1, 1}, FrameCase{"seconds 2", 0, 120},
                      FrameCase{"game-seconds 1", 1, 60}, FrameCase{"game-seconds 1", 2, 30},
                      FrameCase{"game-seconds 60", 60, 60}, FrameCase{"game-seconds 0.5", 0.5f, 60},
                      FrameCase{"game-seconds 0", 0, 0},
                      FrameCase{"frames 2\n\n# a comment\nseconds 0.1  # six more", 1, 8},
                      FrameCase{"tap 10 10", 1, 2}, FrameCase{"touch 1 began 5 5", 1, 0}),
    testing_support::ByPrint());

TEST_F(Runner, GameSecondsAtTimeScaleZeroGiveUpAfterTheBound) {
  host::Time::setScale(0);
  host::LogCapture log;
  // At scale 0 game time stands still and the wait could never be met, so the bound is what ends
  // it. It is lowered to 100 here to keep the test short.
  const ScriptOutcome outcome = run("frames 1\ngame-seconds 5\nframes 7", {.gameSecondsFrames = 100});
  EXPECT_EQ(outcome.end, ScriptEnd::Failed);
  EXPECT_EQ(outcome.line, 2);
  EXPECT_EQ(outcome.frames, 101) << "one frame, then the bound, then nothing";
  EXPECT_NE(outcome.error.find("script line 2: only 0.000 of 5 game seconds passed in 100 frames"),
            std::string::npos)
      << outcome.error;
  // The message has to point at the likely cause as well as at the line.
  EXPECT_NE(outcome.error.find("time scale"), std::string::npos);
  EXPECT_TRUE(log.has(host::LogLevel::Error, outcome.error));
}

// --- touches ------------------------------------------------------------------------------------

TEST_F(Runner, ATapGoesDownInOneFrameAndUpInTheNext) {
  // The leading frame moves the tap to frames 2 and 3, so the numbers show that it starts in the
  // next frame to run.
  ASSERT_TRUE(run("frames 1\ntap 100 50").ok());
  // Exactly two entries: the touch is gone once its end has been reported.
  ASSERT_EQ(recorder->seen.size(), 2u);
  EXPECT_EQ(recorder->seen[0].frame, 2u);
  EXPECT_EQ(recorder->seen[0].phase, host::TouchPhase::Began);
  EXPECT_EQ(recorder->seen[0].id, 0) << "a scripted tap is a mouse click";
  EXPECT_EQ(recorder->seen[0].at, (host::Vec2{100, 50}));
  EXPECT_EQ(recorder->seen[1].frame, 3u);
  EXPECT_EQ(recorder->seen[1].phase, host::TouchPhase::Ended);
}

TEST_F(Runner, TapsReachButtonsAndWorldAreas) {
  // Boton's centre is canvas (40, 40) = screen (40, 140); Caja covers the middle of the screen.
  ASSERT_TRUE(run("tap 40 140\ntap 160 90").ok());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder->presses, 1);
  EXPECT_EQ(recorder->taps, 1);
}

TEST_F(Runner, TouchLinesFollowTheirPhasesOneEventPerLine) {
  // A touch line only hands over its event; the frame after it delivers it. With one frame for
  // each event, every phase is seen once and none is merged with the next.
  ASSERT_TRUE(run("touch 7 began 10 10\nframes 1\n"
                  "touch 7 moved 30 10\nframes 1\n"
                  "touch 7 stationary 30 10\nframes 1\n"
                  "touch 7 ended 30 10\nframes 1\n"
                  "touch 8 began 50 50\nframes 1\ntouch 8 cancelled 50 50\nframes 1")
                  .ok());
  using P = host::TouchPhase;
  EXPECT_EQ(phasesOf(7), (std::vector<P>{P::Began, P::Moved, P::Stationary, P::Ended}));
  EXPECT_EQ(phasesOf(8), (std::vector<P>{P::Began, P::Canceled}));
}

TEST_F(Runner, TapCellTapsOverTheCellCentre) {
  // Cell (1, 1) of the 2 x 1 diamond grid has its centre at world (0, 1): screen (160, 45).
  ASSERT_TRUE(run("tap-cell Mapa 1 1").ok());
  // Stops the test here if no touch arrived, since the next line reads the first entry. One world
  // unit up from the middle of the screen is 90 - 45 = 45 in y.
  ASSERT_FALSE(recorder->seen.empty());
  EXPECT_EQ(recorder->seen[0].at, (host::Vec2{160, 45}));
}

// --- press and print ----------------------------------------------------------------------------

TEST_F(Runner, PressRunsAButtonOrTheAreasOfAnObjectAtOnce) {
  // The object with a button gets a click; the one with an area gets both a press and a tap, as a
  // real tap would give it.
  ASSERT_TRUE(run("press Boton\npress Caja").ok());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(recorder->presses, 1);
  EXPECT_EQ(recorder->taps, 1);
  EXPECT_EQ(platform->frameCount(), 0) << "a press needs no frame";
}

TEST_F(Runner, PrintWritesALabelsTextOrWhetherTheObjectIsShown) {
  ASSERT_TRUE(run("print Texto\nprint Oculto\nprint Boton\nprint Caja").ok());
  // A label's text even while hidden; a button answers for itself, not for its caption.
  EXPECT_EQ(out.str(), "Hola\nSecreto\nshown\nshown\n");
  // Looks up hidden objects too, so it does not depend on the box being shown at this point.
  engine->scene().findIncludingHidden("Caja")->setActive(false);
  // Empties the collected text, so that the check below sees the second run alone.
  out.str("");
  ASSERT_TRUE(run("print Caja").ok());
  EXPECT_EQ(out.str(), "hidden\n");
}

TEST_F(Runner, AScreenshotBeforeAnyFrameShowsTheFirstOne) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "first.png";
  // Nothing has been drawn yet, so the command has to run one frame to have a picture to save.
  ASSERT_TRUE(run("screenshot " + file.string()).ok());
  EXPECT_EQ(platform->frameCount(), 1);
  const auto image = host::sdl::loadImageFile(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 320);
  EXPECT_EQ(image->height, 180);
  EXPECT_EQ(image->at(300, 5), kBackground);
}

// --- how runs end -------------------------------------------------------------------------------

TEST_F(Runner, QuitEndsTheRunAndSkipsTheRest) {
  const ScriptOutcome outcome = run("print Texto\nquit\nprint Texto\nframes 5");
  EXPECT_EQ(outcome.end, ScriptEnd::Quit);
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(outcome.line, 2);
  EXPECT_EQ(out.str(), "Hola\n");
  EXPECT_EQ(platform->frameCount(), 0);
}

TEST_F(Runner, AnEmptyScriptFinishesAtOnce) {
  // Comments and blank lines are no commands, so the run ends as Finished without a frame.
  const ScriptOutcome outcome = run("# nothing to do\n\n");
  EXPECT_EQ(outcome.end, ScriptEnd::Finished);
  EXPECT_EQ(outcome.frames, 0);
}

TEST_F(Runner, TheGameAskingToQuitEndsTheRunNormally) {
  // Frame 3 falls inside the ten asked for; the remaining seven and the print line must not run.
  recorder->quitAtFrame = 3;
  const ScriptOutcome outcome = run("frames 10\nprint Texto");
  EXPECT_EQ(outcome.end, ScriptEnd::Quit);
  EXPECT_EQ(outcome.frames, 3);
  EXPECT_EQ(out.str(), "");
}

TEST_F(Runner, AStopSignalInterruptsBetweenFrames) {
  std::atomic<bool> flag{false};
  stop = &flag;
  recorder->raiseAtFrame2 = &flag;
  host::LogCapture log;
  const ScriptOutcome outcome = run("frames 1\nseconds 10\nprint Texto");
  EXPECT_EQ(outcome.end, ScriptEnd::Interrupted);
  // An interrupted run is not a success, unlike one that ends with a quit.
  EXPECT_FALSE(outcome.ok());
  EXPECT_EQ(outcome.line, 2);
  EXPECT_EQ(outcome.frames, 2);
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Warning, "script stopped by a signal at line 2"));
}

// --- bad lines ----------------------------------------------------------------------------------

struct BadLine {
  const char* line;     // put on line 3, after "print Texto" and "frames 1"
  const char* problem;  // what the message says after "script line 3: "
  bool parse;           // a parse error stops the script before anything runs
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << c.line; }

class RunnerBadLine : public Runner, public ::testing::WithParamInterface<BadLine> {};

TEST_P(RunnerBadLine, StopsTheRunAndNamesTheLine) {
  const BadLine& bad = GetParam();
  host::LogCapture log;
  // The spaces around the bad line must not reach the message: the quoted text below is compared
  // with the bare line.
  const ScriptOutcome outcome = run(std::string("print Texto\nframes 1\n  ") + bad.line +
                                    "  \nprint Texto\nframes 3\n");
  EXPECT_EQ(outcome.end, ScriptEnd::Failed);
  EXPECT_EQ(outcome.line, 3);
  const std::string expected =
      std::string("script line 3: ") + bad.problem;
  // Only the start is compared, so a case may give a shortened problem; the quoted line at the end
  // is checked separately.
  EXPECT_EQ(outcome.error.substr(0, expected.size()), expected) << outcome.error;
  const std::string quoted = std::string("(in \"") + bad.line + "\")";
  EXPECT_TRUE(outcome.error.ends_with(quoted)) << outcome.error;
  EXPECT_TRUE(log.has(host::LogLevel::Error, outcome.error));
  // Nothing after the bad line ran; before it, everything did unless the script did not parse.
  EXPECT_EQ(out.str(), bad.parse ? "" : "Hola\n");
  EXPECT_EQ(platform->frameCount(), bad.parse ? 0 : 1);
}

// The outside taps sit right on the edge: a screen of 320 x 180 has x 0 to 319 and y 0 to 179, so
// 320 and 180 are already refused. Cell (9, 9) has its centre 9 units above the middle, at y = 90
// - 9 x 45 = -315: it is inside the map but off the screen. Cell (10, 0) is one past the map's
// bounds and is refused before any position matters.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerBadLine,
    ::testing::Values(
        BadLine{"jump 3 4", "unknown command 'jump'", true},
        BadLine{"frames 1.5", "'frames' needs one whole number", true},
        BadLine{"seconds soon", "'seconds' needs one number of seconds", true},
        BadLine{"tap 10", "'tap' needs two numbers X Y", true},
        BadLine{"press Nadie", "no object named 'Nadie'", false},
        BadLine{"press Oculto", "'Oculto' is hidden", false},
        BadLine{"press Apagado", "'Apagado' is disabled", false},
        BadLine{"press Texto", "'Texto' has no button and no area to press", false},
        BadLine{"print Nadie", "no object named 'Nadie'", false},
        BadLine{"tap -1 10", "the tap at (-1, 10), which is outside the screen of 320x180", false},
        BadLine{"tap 320 10", "the tap at (320, 10), which is outside the screen", false},
        BadLine{"tap 10 180", "the tap at (10, 180), which is outside the screen", false},
        BadLine{"tap-cell Nadie 0 0", "no object named 'Nadie'", false},
        BadLine{"tap-cell Texto 0 0", "'Texto' is not a tile map", false},
        BadLine{"tap-cell Mapa 9 9", "cell (9, 9) of 'Mapa' lies at (160, -315), which is outside", false},
        // Far beyond the map: refused, never wrapped round onto a cell on the screen.
        BadLine{"tap-cell Mapa 2147483647 -2147483648",
                "cell (2147483647, -2147483648) is outside the map 'Mapa' (x -9 to 9, y -9 to 9)", false},
        BadLine{"tap-cell Mapa 10 0", "cell (10, 0) is outside the map 'Mapa'", false},
        BadLine{"touch 1 moved 5 5", "touch 1 is not down", false},
        BadLine{"touch 1 began 400 5", "the touch at (400, 5), which is outside", false},
        BadLine{"screenshot /nonexistent-folder/x.png",
                "could not write the screenshot '/nonexistent-folder/x.png'", false}),
    testing_support::ByPrint());

TEST_F(Runner, TouchesMustBeginBeforeTheyMoveAndEndBeforeTheyBeginAgain) {
  // No frame lies between the two lines, so the runner has to remember the open touch itself.
  EXPECT_NE(run("touch 2 began 5 5\ntouch 2 began 6 6").error.find("touch 2 is already down"),
            std::string::npos);
  EXPECT_NE(run("touch 0 began 5 5\ntap 6 6").error.find("touch 0 is down ('tap' uses touch 0 too)"),
            std::string::npos);
  EXPECT_TRUE(run("touch 0 began 5 5\ntouch 0 ended 5 5\ntap 6 6").ok())
      << "once ended, the id is free again";
}

TEST_F(Runner, ATapCellOnAHiddenMapIsRefused) {
  // The map is hidden before the script starts, so the refusal is about its visibility and not
  // about the cell, which is within bounds.
  engine->scene().find("Mapa")->setActive(false);
  EXPECT_NE(run("tap-cell Mapa 0 0").error.find("'Mapa' is hidden"), std::string::npos);
}

}  // namespace
