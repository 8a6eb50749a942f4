// The `granja` program, run as a child as a person would: every tap answers on screen. A
// growing crop tapped too soon says over its plot how long it still needs; locked land that
// cannot be bought says why; a purchase the coins do not reach and a watering with the water
// gone say so under their counter; and while the water is gone the help line points at the
// well. Screenshots of each step at three window sizes are kept in the build's
// tests/kept-pictures/granja-feedback-session/<test>/ventana_<size>/ to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ChildProcess.h"
#include "host/DataFolder.h"
#include "host/backend/ImageFiles.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

// The start of every script: the day's reward is claimed and its screen closed.
constexpr const char* kStart = "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 2\n";
// A carrot on the first plot through the plant panel and the seed picker; planting mode stays.
constexpr const char* kPlantCarrot =
    "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonZanahoria\n"
    "press BotonConfirmarPlantar\nframes 2\n";

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class GranjaFeedback : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
    // One folder per test and size (the test's name ends in "/ventana_<size>"): the cases of
    // the suite run side by side.
    shots = testing_support::keptPicturesFolder(std::string("granja-feedback-session/") +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  fs::path dataDir() const { return dir.path() / "data"; }
  // A stored player with these coins and this water, the well waiting `wellWaited` game
  // seconds into its 1000 (0: ready).
  void storePlayer(int coins, int water, float wellWaited) {
    host::setDataFolder(dataDir());
    PlayerEntityRepository& players = PlayerEntityRepository::Instance();
    (void)players.GetOrCreatePlayer();
    players.SavePlayerCoins(coins, PlayerEntityRepository::DefaultPlayerId);
    players.SavePlayerAgua(water, PlayerEntityRepository::DefaultPlayerId);
    players.SaveCooldownPozo(wellWaited, PlayerEntityRepository::DefaultPlayerId);
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  std::string shot(const char* name) const { return "screenshot " + (shots / name).string() + "\n"; }
  ProgramRun headless(const std::string& script) {
    const ProgramRun run = runGranja({"--headless", "--script", "-", "--data-dir", dataDir().string(), "--seed", "3",
                                      "--date", "2026-05-04", "--size", GetParam()},
                                     script, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("[warn]"), std::string::npos) << run.err;
    return run;
  }
  void expectShots(std::initializer_list<const char*> names) const {
    for (const char* name : names) EXPECT_TRUE(host::sdl::loadImageFile(shots / name)) << name;
  }
  fs::path shots;
  testing_support::TempDir dir;
};

TEST_P(GranjaFeedback, AGrowingCropAndLockedLandSayWhatTheyWaitFor) {
  const ProgramRun run = headless(std::string(kStart) + kPlantCarrot +
                                  "game-seconds 180                 # three of the carrot's ten real seconds\n"
                                  "tap-cell MapaParcelas -2 -2\nframes 5\n" +
                                  shot("01-falta.png") +
                                  "print AvisoParcela\n"
                                  "seconds 3                        # read, risen and gone\n"
                                  "print AvisoParcela\nprint CartelAvisoParcela\n"
                                  "tap-cell MapaParcelas 2 2        # locked land far from the farmland\n"
                                  "frames 5\n" +
                                  shot("02-lejos.png") +
                                  "print AvisoParcela\nprint PanelDesbloqueo\n"
                                  "tap-cell MapaParcelas -7 0       # the column no block covers\n"
                                  "frames 2\nprint AvisoParcela\n"
                                  "quit\n");
  // The log line keeps the game seconds of growth it always wrote; the label tells the same
  // wait in real seconds (a game minute a second on the farm), rounded up to a tenth.
  const std::string logged = "[info] El cultivo en (-2, -2, 0) aún no requiere riego. Falta ";
  const std::size_t at = run.err.find(logged);
  ASSERT_NE(at, std::string::npos) << run.err;
  const double gameSeconds = std::stod(run.err.substr(at + logged.size()));
  EXPECT_GT(gameSeconds, 300) << "three of the ten real seconds have passed";
  const std::string label = fmt::format("Falta {:.1f}s.", std::ceil(gameSeconds / 60.0 * 10.0 - 1e-3) / 10.0);
  EXPECT_EQ(lines(run.out), (std::vector<std::string>{label, "", "hidden", "Solo se compra terreno",
                                                      "junto a tu tierra.", "hidden", "Este terreno no se vende."}))
      << run.out;
  expectShots({"01-falta.png", "02-lejos.png"});
}

TEST_P(GranjaFeedback, WithTheWaterGoneTheHelpLinePointsAtTheWellAndARefusalSaysWhy) {
  // 5 water: the first watering takes it all. The well is 100 game seconds into its wait.
  storePlayer(600, 5, 100);
  const ProgramRun run = headless(std::string(kStart) + kPlantCarrot +
                                  "tap-cell MapaParcelas -2 -1\nframes 2        # a second carrot, in planting mode\n"
                                  "game-seconds 660                 # both ask for water\n"
                                  "print AyudaGranja\n"
                                  "tap-cell MapaParcelas -2 -2\nframes 20\n" +
                                  shot("03-sin-agua.png") +
                                  "print TextoAgua\nprint AyudaGranja\n"
                                  "tap-cell MapaParcelas -2 -1\nframes 5\n" +
                                  shot("04-no-hay-agua.png") +
                                  "print AvisoAgua\nprint AvisoMonedas\n"
                                  "game-seconds 400                 # the well is ready\n"
                                  "print AyudaGranja\n"
                                  "press Pozo\nframes 20\n"
                                  "print TextoAgua\nprint AyudaGranja\nprint AvisoAgua\n"
                                  "quit\n");
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 9u) << run.out;
  // Two carrots drink a watering of 5 every 10 s each: 5 water last 5 s, told before it is gone.
  EXPECT_EQ(out[0], "El agua se acaba en 5 s a este ritmo: usa el pozo.");
  EXPECT_EQ(out[1], "0");
  EXPECT_EQ(out[2].rfind("Sin agua: el pozo tendrá agua en ", 0), 0u) << out[2];
  EXPECT_EQ(out[3], "No tienes agua suficiente");
  EXPECT_EQ(out[4], "") << "only the water's reason is told";
  EXPECT_EQ(out[5], "Sin agua: toca el pozo (a la izquierda) para sacar más.");
  EXPECT_EQ(out[6], "25");
  EXPECT_EQ(out[7], "El agua se acaba en 25 s a este ritmo: usa el pozo.") << "the well's 25, at the same rate";
  EXPECT_EQ(out[8], "") << "gone after its moment";
  expectShots({"03-sin-agua.png", "04-no-hay-agua.png"});
}

TEST_P(GranjaFeedback, APurchaseTheCoinsDoNotReachSaysSoUnderTheCoinCounter) {
  storePlayer(5, 200, 0);  // a carrot costs 10
  const ProgramRun run =
      headless(std::string(kStart) +  // the day's reward brings 100: spend it on the well first
               "press BotonTienda\nframes 2\npress BotonMejorarPozo\npress BotonConfirmarCompra\nframes 5\n" + shot("05-mejora-sin-monedas.png") +
               "print AvisoMonedas\nprint TextoMonedas\n"
               "press BotonCerrarTienda\nseconds 3\nprint AvisoMonedas\n"
               "quit\n");
  EXPECT_EQ(lines(run.out), (std::vector<std::string>{"No tienes monedas suficientes", "$105", ""})) << run.out;
  expectShots({"05-mejora-sin-monedas.png"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, GranjaFeedback, ::testing::Values("640x360", "1280x720", "2400x1080"),
                         [](const auto& info) {
                           return testing_support::caseName(std::string("ventana ") + info.param);
                         });

}  // namespace
