// An idle farm, as the real `granja` program runs it headless: its frames all run, but only
// the few that show something new are drawn (the program's last log line counts both), and the
// screenshots taken across a long undrawn stretch show the screen as it is, neither a stale
// nor a black frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "ChildProcess.h"
#include "host/backend/ImageFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;

struct FrameCounts {
  long long run = 0;
  long long drawn = 0;
};

// The "frames: N run, M drawn" line the program writes as it ends.
std::optional<FrameCounts> frameCounts(const std::string& log) {
  static const std::regex line(R"(\[info\] frames: (\d+) run, (\d+) drawn\n)");
  std::smatch m;
  if (!std::regex_search(log, m, line)) return std::nullopt;
  return FrameCounts{std::stoll(m[1]), std::stoll(m[2])};
}

bool samePixels(const host::Image& a, const host::Image& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// Many colours, not the one of a cleared or black frame.
bool showsAPicture(const host::Image& picture) {
  const host::Color first = picture.at(0, 0);
  for (int y = 0; y < picture.height; y += 7)
    for (int x = 0; x < picture.width; x += 7)
      if (!(picture.at(x, y) == first)) return true;
  return false;
}

class GranjaIdleFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  }
  ProgramRun headless(const std::string& script) {
    return layout_test::runGranja({"--headless", "--script", "-", "--data-dir", (dir.path() / "data").string(),
                                   "--seed", "5", "--date", "2026-05-04", "--size", "640x360"},
                                  script, dir.path());
  }
  std::string shot(const char* name) const { return "screenshot " + (dir.path() / name).string() + "\n"; }
  host::Image picture(const char* name) const {
    auto image = host::sdl::loadImageFile(dir.path() / name);
    return image ? *image : host::Image{};
  }
  testing_support::TempDir dir;
};

TEST_F(GranjaIdleFrames, AnIdleFarmRunsEveryFrameAndDrawsFarFewer) {
  // Twenty seconds of a new farm nobody touches, its first steps skipped (their pointer bobs
  // for as long as they are shown): the clock's hands turn, nothing else moves.
  const ProgramRun run = headless("frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 1\n"
                                  "press BotonSaltarPrimerosPasos\nframes 1200\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto counts = frameCounts(run.err);
  ASSERT_TRUE(counts) << "no frame counts in the log:\n" << run.err;
  EXPECT_EQ(counts->run, 1204);
  EXPECT_GE(counts->drawn, 10) << "the safety net draws every few seconds";
  EXPECT_LT(counts->drawn * 10, counts->run) << counts->drawn << " of " << counts->run << " frames drawn";
}

TEST_F(GranjaIdleFrames, ScreenshotsAcrossUndrawnFramesShowTheScreenAsItIs) {
  // Paused, once the reward's "+ $" label has risen and gone, nothing moves: ten seconds of
  // frames with nothing new to draw between two pictures.
  const ProgramRun run =
      headless("frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 1\n"
                                  "press BotonSaltarPrimerosPasos\nframes 300\n" + shot("farm.png") +
               "press BotonPausa\nframes 2\n" + shot("paused.png") + "frames 600\n" + shot("paused-later.png") +
               "press BotonContinuar\nframes 1\n" + shot("farm-again.png") + "print PantallaPausa\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "hidden\n");
  const host::Image farm = picture("farm.png"), paused = picture("paused.png"),
                    pausedLater = picture("paused-later.png"), farmAgain = picture("farm-again.png");
  for (const host::Image* p : {&farm, &paused, &pausedLater, &farmAgain}) {
    ASSERT_EQ(p->width, 640);
    ASSERT_EQ(p->height, 360);
    EXPECT_TRUE(showsAPicture(*p)) << "a blank frame";
  }
  EXPECT_FALSE(samePixels(farm, paused)) << "the pause screen was not drawn";
  EXPECT_TRUE(samePixels(paused, pausedLater)) << "ten seconds of the same screen changed the picture";
  EXPECT_FALSE(samePixels(pausedLater, farmAgain)) << "the closed pause screen is still in the picture";
  const auto counts = frameCounts(run.err);
  ASSERT_TRUE(counts) << run.err;
  EXPECT_LT(counts->drawn * 10, counts->run) << counts->drawn << " of " << counts->run << " frames drawn";
}

}  // namespace
