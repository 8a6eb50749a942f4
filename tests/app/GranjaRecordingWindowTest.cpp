// A farm game played in the `granja` window on a virtual X server with real mouse clicks and a
// key and a resize (skipped when Xvfb is missing), recorded with --record, then replayed headless: the replay
// must end with every store document equal and the same final picture. Each click waits for the
// program's own sign (the recording shows the frame that saw the button go down, then up; the
// farm's log line), never for a guessed time. The frame steps are the window's real ones, which
// vary from frame to frame.
//
// To keep this game as the suite's recording (tests/data/recordings/), run it with
//   GRANJA_UPDATE_RECORDING=1 build/tests/app_tests --gtest_filter='GranjaRecordingWindow.*'
// and look at the picture beside it before committing both.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "GranjaInXvfb.h"
#include "PictureDifference.h"
#include "RecordedGame.h"
#include "host/DataFolder.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/ImageFiles.h"
#include "host/backend/headless/ScriptRunner.h"
#include "host/engine/Engine.h"
#include "host/record/RecordingSession.h"
#include "layout/Scenes.h"
#include "layout/farm/screens/RecordingSaveButton.h"
#include "store/DBConnection.h"
#include "store/StoreTestAccess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using layout_test::kFreePlot;
using layout_test::kRipePlot;
using layout_test::kThirstyPlot;

// Where every control the game is played with lies in a window of the test's size.
struct Points {
  host::Vec2 ripe, thirsty, free, plant, carrot, confirm, stopPlanting, pause, saveRecording, resume;
};

std::size_t countOf(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class GranjaRecordingWindow : public layout_test::GranjaInXvfb {
 protected:
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }

  // The same game played headless in-process, asking the farm's layout where each control is
  // once it shows, in the order the window game uses them.
  Points rehearse() {
    testing_support::TempDir scratch;
    layout_test::arrangeRecordedSave(scratch.path());
    host::setDataFolder(scratch.path());
    host::record::RecordingSession::startReplaying();  // the pause screen then offers the save
    Points p;
    {
      auto platform = host::sdl::HeadlessPlatform::create({kWidth, kHeight});
      host::Engine engine(*platform);
      engine.calendar().setOverride(host::Date{2026, 5, 4});  // the window game's --date
      const layout::SceneAssets assets = layout::loadSceneAssets(engine, GRANJA_ASSET_DIR);
      layout::buildScene(layout::SceneKind::Farm, engine, assets);
      std::ostringstream out;
      host::headless::ScriptRunner runner(engine, *platform, out);
      auto step = [&](const std::string& script) { EXPECT_TRUE(runner.run(script).ok()) << script; };
      auto point = [&](const char* name) { return engine.screenPointOf(name).value_or(host::Vec2{-1, -1}); };
      step("frames 2");
      auto plot = [&](const int (&c)[2]) { return engine.cellToScreen("MapaParcelas", c[0], c[1]).value(); };
      p.ripe = plot(kRipePlot);
      p.thirsty = plot(kThirstyPlot);
      p.free = plot(kFreePlot);
      step("tap-cell MapaParcelas -1 -2\ntap-cell MapaParcelas -2 -2\ntap-cell MapaParcelas -2 0\nframes 1");
      p.plant = point("BotonPlantar");
      step("press BotonPlantar\nframes 1");
      p.carrot = point("BotonZanahoria");
      step("press BotonZanahoria\nframes 1");
      p.confirm = point("BotonConfirmarPlantar");
      step("press BotonConfirmarPlantar\nframes 1");
      p.stopPlanting = point("BotonTerminarPlantar");
      step("press BotonTerminarPlantar\nframes 1");
      p.pause = point("BotonPausa");
      step("press BotonPausa\nframes 1");
      p.saveRecording = point(layout::farm::kSaveRecordingButton);
      p.resume = point("BotonContinuar");
    }
    DBConnection::CloseStore();
    host::record::RecordingSession::stop();
    host::setDataFolder({});
    return p;
  }

  std::string recordingText() const { return layout_test::readFile(recording); }

  // Waits until the recording on disk holds `count` of `what`: the frame that saw it is written.
  bool waitForRecorded(const std::string& what, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
      if (countOf(recordingText(), what) >= count) return true;
      if (!game.running()) return false;
      std::this_thread::sleep_for(5ms);  // polling a file; the deadline above is what bounds it
    }
    return false;
  }

  // Frames the recording on disk holds so far (its last check or end line).
  long long recordedFrames() const {
    const std::string text = recordingText();
    const std::size_t check = text.rfind("\ncheck "), end = text.rfind("\nend ");
    std::size_t at = std::string::npos;
    if (check != std::string::npos) at = check + 7;
    if (end != std::string::npos && (at == std::string::npos || end + 5 > at)) at = end + 5;
    return at == std::string::npos ? 0 : std::stoll(text.substr(at));
  }

  // Waits until the game has run `frames` more frames, by its own count: the screens a click
  // opens or closes have settled before the next click.
  bool waitForFrames(long long frames) {
    const long long target = recordedFrames() + frames;
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < until) {
      if (recordedFrames() >= target) return true;
      if (!game.running()) return false;
      std::this_thread::sleep_for(5ms);  // polling a file; the deadline above is what bounds it
    }
    return false;
  }

  // A click as a person makes it: the button goes down, and comes up only once the game has
  // seen it down (so a down and an up never fall into one frame by accident); then a few frames
  // for what it opened or closed.
  void clickAt(host::Vec2 at, const char* what) {
    ASSERT_GE(at.x, 0) << what << " has no place on the screen";
    x.moveTo(window->x + static_cast<int>(at.x), window->y + static_cast<int>(at.y));
    x.leftButton(true);
    ASSERT_TRUE(waitForRecorded("touch 0 began", ++downs)) << what << ": the press never reached the game\n" << game.err();
    x.leftButton(false);
    ASSERT_TRUE(waitForRecorded("touch 0 ended", downs)) << what << ": the release never reached the game\n" << game.err();
    ASSERT_TRUE(waitForFrames(kSettleFrames)) << what << ": the game stopped running frames\n" << game.err();
  }

  void backKey(const char* what) {
    x.pressEscape();
    ASSERT_TRUE(waitForRecorded("key back", ++backs)) << what << ": the key never reached the game\n" << game.err();
    ASSERT_TRUE(waitForFrames(kSettleFrames)) << what << ": the game stopped running frames\n" << game.err();
  }

  static constexpr long long kSettleFrames = 10;

  fs::path recording;
  std::size_t downs = 0, backs = 0;
};

TEST_F(GranjaRecordingWindow, APlayedGameReplaysToTheSameStoreAndPicture) {
  const Points p = rehearse();
  const fs::path data = dir.path() / "data";
  layout_test::arrangeRecordedSave(data);
  recording = dir.path() / "farm-session.rec";
  // The window draws with SDL's software renderer, as the headless replay does: a GPU places
  // scaled sprites half a pixel apart from it, which would hide what the comparison is for.
  startGame({"--record", recording.string(), "--seed", "7", "--date", "2026-05-04"}, {"SDL_RENDER_DRIVER=software"});
  ASSERT_TRUE(game.waitForErr("[info] recording the game into", 10s)) << game.err();
  ASSERT_TRUE(waitForRecorded("\ncheck ", 1)) << "no frame was recorded\n" << game.err();

  clickAt(p.ripe, "the ripe carrot");
  ASSERT_TRUE(game.waitForErr("[info] Semilla cosechada en posición: (-1, -2, 0)", 10s)) << game.err();
  clickAt(p.thirsty, "the thirsty carrot");
  clickAt(p.free, "the free plot");
  clickAt(p.plant, "Plantar");
  clickAt(p.carrot, "the carrot seed");
  clickAt(p.confirm, "Plantar in the picker");
  clickAt(p.stopPlanting, "Terminar");
  clickAt(p.pause, "the pause button");
  clickAt(p.saveRecording, "Guardar grabación");
  ASSERT_TRUE(game.waitForErr("[info] Grabación guardada en", 10s)) << game.err();
  clickAt(p.resume, "Continuar");
  backKey("Escape, which pauses");
  backKey("Escape, which goes on");
  // A person making the window wider: the farm is drawn at the new size from then on.
  ASSERT_TRUE(x.resize(*window, 800, 450));
  ASSERT_TRUE(waitForRecorded("\nresize 800x450\n", 1)) << "the resize never reached the game\n" << game.err();

  ASSERT_TRUE(x.requestClose(*window));
  const std::optional<int> code = game.wait(20s);
  ASSERT_TRUE(code) << "the game did not end when its window was closed\n" << game.err();
  ASSERT_EQ(*code, 0) << game.err();
  EXPECT_EQ(game.err().find("[error]"), std::string::npos) << game.err();

  const std::string text = recordingText();
  const long long frames = layout_test::lastEndFrame(text);
  ASSERT_GT(frames, 0) << "the recording was not closed";
  EXPECT_EQ(countOf(text, "\nend "), 2u) << "one end for Guardar grabación, one for the window closed";
  EXPECT_EQ(countOf(text, "\nclose\n"), 1u);
  {
    // The window's real steps, not a fixed 1/60.
    std::set<std::string> steps;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("steps ", 0) == 0) {
        std::istringstream words(line.substr(6));
        for (std::string w; words >> w;) steps.insert(w);
      }
    EXPECT_GE(steps.size(), 3u) << "the frame steps did not vary";
  }

  const fs::path replayed = dir.path() / "replayed";
  const fs::path shot = dir.path() / "replayed.png";
  const layout_test::ProgramRun replay = layout_test::runGranja(
      {"--headless", "--replay", recording.string(), "--data-dir", replayed.string(), "--screenshot-at",
       std::to_string(frames), shot.string()},
      "", dir.path(), {}, 120s);
  ASSERT_EQ(replay.exitCode, 0) << replay.err;

  const auto played = layout_test::storeDocuments(data / "GameData.db");
  const auto again = layout_test::storeDocuments(replayed / "GameData.db");
  EXPECT_EQ(again, played);
  EXPECT_EQ(played.count("error"), 0u);

  const auto seen = host::sdl::loadImageFile(fs::path(recording.string() + ".png"));
  const auto shown = host::sdl::loadImageFile(shot);
  ASSERT_TRUE(seen && shown);
  EXPECT_EQ(seen->width, 800);
  EXPECT_EQ(seen->height, 450);
  EXPECT_EQ(layout_test::pictureMismatch(*shown, *seen, "granja-recording-window"), "");

  if (const char* update = std::getenv("GRANJA_UPDATE_RECORDING"); update && *update == '1') {
    const fs::path kept = fs::path(GRANJA_TEST_DATA_DIR) / "recordings";
    fs::create_directories(kept);
    fs::copy_file(recording, kept / "farm-session.rec", fs::copy_options::overwrite_existing);
    fs::copy_file(recording.string() + ".png", kept / "farm-session.rec.png", fs::copy_options::overwrite_existing);
    std::cout << "kept the recording in " << kept << "; look at its picture before committing it\n";
  }
}

}  // namespace
