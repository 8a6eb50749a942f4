// The real program, headless, across two runs as a player would meet the clock, the waits and
// the volume: the first run reads the clock and the mine's wait, lets a quarter-hour pass and
// silences the game with the pause screen's slider; the second run resumes the saved time,
// the saved wait and the stored volume.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "host/settings/Settings.h"
#include "layout/farm/FarmSceneFixture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

class GranjaClock : public ::testing::Test {
 protected:
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  }
  ProgramRun headless(const std::string& script) {
    return runGranja({"--headless", "--script", "-", "--data-dir", (dir.path() / "data").string(), "--size", "1280x720"},
                     script, dir.path());
  }
  testing_support::TempDir dir;
};

TEST_F(GranjaClock, TheClockTheMinesWaitAndTheVolumeCarryOverToTheNextRun) {
  // The slider lies in the pause panel's settings row; the drag goes from its middle to well
  // past its left end.
  const ProgramRun first = headless(
      "frames 1\nprint TextoReloj\nprint EsperaMina\n"
      "game-seconds 901\nprint TextoReloj\n"
      "game-seconds 120\nprint EsperaMina\n"
      "press BotonPausa\nframes 1\nprint TextoVolumen\n"
      "touch 1 began 700 245\nframes 1\ntouch 1 moved 300 245\nframes 1\ntouch 1 ended 300 245\nframes 1\n"
      "print TextoVolumen\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[warn]"), std::string::npos) << first.err;
  EXPECT_EQ(first.out, "12:00 PM\nDía 1\n0:04\n12:15 PM\nDía 1\nListo\n75 %\n0 %\n");
  host::Settings stored(dir.path() / "data" / "settings.json");
  stored.load();
  EXPECT_FLOAT_EQ(stored.getFloat("Volume", -1), 0.0f);

  const ProgramRun second = headless("frames 1\nprint TextoReloj\nprint EsperaMina\npress BotonPausa\nframes 1\n"
                                     "print TextoVolumen\nquit\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The clock resumes at its last saved quarter; the mine's wait, saved last at 0:00 (its final
  // minute), counts that minute down again.
  EXPECT_EQ(second.out, "12:15 PM\nDía 1\n0:00\n0 %\n");
}

}  // namespace
