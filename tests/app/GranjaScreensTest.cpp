// The pause screen and the level-up banner through the real program, headless, at a small
// phone's 640x360, at 1280x720 and at 2400x1080: a tap beside them closes them as their own
// buttons do (the pause screen gives the game its time back, the banner gives the map back),
// with a screenshot of each open screen (kept in the build's tests/kept-pictures/granja-screens-*/
// to look at).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "host/DataFolder.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

constexpr const char* kToday = "2026-05-04";

struct Size {
  const char* name;
  int w, h;
};

void PrintTo(const Size& s, std::ostream* os) { *os << s.name; }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class GranjaScreens : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
    shots = testing_support::keptPicturesFolder(
        "granja-screens-" + testing_support::caseName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  fs::path dataDir() const { return dir.path() / "data"; }
  // A player who claimed today's reward already (no streak screen), with `experience`.
  void arrangePlayer(int experience) {
    fs::create_directories(dataDir());
    host::setDataFolder(dataDir());
    PlayerEntityRepository& players = PlayerEntityRepository::Instance();
    (void)players.GetOrCreatePlayer();
    players.SaveStreak(kToday, 1, PlayerEntityRepository::DefaultPlayerId);
    players.SavePlayerExperience(experience, PlayerEntityRepository::DefaultPlayerId);
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  ProgramRun headless(const std::string& script) {
    const Size& s = GetParam();
    return runGranja({"--headless", "--script", "-", "--data-dir", dataDir().string(), "--seed", "7", "--size",
                      std::to_string(s.w) + "x" + std::to_string(s.h), "--date", kToday},
                     script, dir.path());
  }
  // A tap at a share of the screen's width and height (from the top left).
  std::string tapAt(float x, float y) const {
    const Size& s = GetParam();
    return "tap " + std::to_string(static_cast<int>(x * static_cast<float>(s.w))) + " " +
           std::to_string(static_cast<int>(y * static_cast<float>(s.h))) + "\n";
  }
  std::string shot(const char* what) const {
    return "screenshot " + (shots / (std::string(what) + "-" + GetParam().name + ".png")).string() + "\n";
  }

  testing_support::TempDir dir;
  fs::path shots;
};

// The mine's wait ("0:04" at the start, counting down in game time) shows whether time runs.
TEST_P(GranjaScreens, ATapBesideThePausePanelResumesTheGame) {
  arrangePlayer(0);
  const ProgramRun run = headless("frames 3\nprint EsperaMina\npress BotonPausa\nframes 2\nprint PantallaPausa\n" +
                                  shot("pausa") + "seconds 2\nprint EsperaMina\n" + tapAt(0.1f, 0.8f) +
                                  "frames 2\nprint PantallaPausa\nseconds 3\nprint EsperaMina\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 5u) << run.out;
  EXPECT_EQ(out[1], "shown");
  EXPECT_EQ(out[2], out[0]) << "paused, the wait stands still";
  EXPECT_EQ(out[3], "hidden") << "the tap beside the panel closes the pause screen";
  EXPECT_NE(out[4], out[2]) << "and game time runs again";
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

// A carrot harvested with 95 experience raises the level: the banner shows over the top of the
// farm; once it has been read for two seconds a tap below it closes it, and the next tap on a
// free plot opens the plot's panel.
TEST_P(GranjaScreens, ATapBesideTheLevelBannerClosesItAndGivesTheMapBack) {
  arrangePlayer(95);
  std::string water;
  for (int i = 0; i < 3; ++i) water += "game-seconds 610\ntap-cell MapaParcelas -1 0\n";
  const ProgramRun run = headless(
      "frames 3\ntap-cell MapaParcelas -1 0\nframes 2\npress BotonPlantar\npress BotonZanahoria\n"
      "press BotonConfirmarPlantar\nframes 2\npress BotonTerminarPlantar\n" +
      water + "frames 2\ntap-cell MapaParcelas -1 0\nframes 30\nprint PanelNivel\nprint TextoNivelNuevo\n" +
      shot("nivel") + "seconds 2\n" + tapAt(0.5f, 0.93f) + "frames 2\nprint PanelNivel\nframes 10\n" +
      "tap-cell MapaParcelas -2 -2\nframes 2\nprint PanelPlantarOFertilizar\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "shown\n¡Has subido al nivel 2!\nhidden\nshown\n");
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Sizes, GranjaScreens,
                         ::testing::Values(Size{"small640x360", 640, 360}, Size{"ref1280x720", 1280, 720},
                                           Size{"wide2400x1080", 2400, 1080}),
                         testing_support::ByPrint());

}  // namespace
