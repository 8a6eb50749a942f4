// The `granja` program on the farm, run as a child process as a person would run it from the
// command line: a new game's first crop from the tap on a plot to the harvest, with a
// screenshot at every step (kept in the build's
// tests/kept-pictures/granja-farm-session/ to look at), the numbers the
// HUD shows and the store holds afterwards, and a second start that finds them again. Also:
// the farm is what the program opens (the demo needs --demo), a start without assets, and an
// unreadable save moved aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "layout/farm/FarmSceneFixture.h"
#include "host/DataFolder.h"
#include "host/backend/ImageFiles.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "host/core/ProcessState.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

class GranjaFarm : public ::testing::Test {
 protected:
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  }
  fs::path dataDir() const { return dir.path() / "data"; }
  ProgramRun headless(const std::string& script, std::vector<std::string> extra = {},
                      const std::vector<std::string>& env = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", dataDir().string(), "--seed", "3",
                                     "--date", "2026-05-04"};
    args.insert(args.end(), extra.begin(), extra.end());
    return runGranja(args, script, dir.path(), env);
  }
  // Reads the save the program left, in this process, and closes it again.
  template <class Read>
  void readSave(Read&& read) {
    host::setDataFolder(dataDir());
    read();
    host::ProcessState::resetForRestart();  // closes the store again
    host::setDataFolder({});
  }

  testing_support::TempDir dir;
};

TEST_F(GranjaFarm, ANewGamesFirstCropFromATapOnAPlotToTheHarvest) {
  const fs::path shots = testing_support::keptPicturesFolder("granja-farm-session");
  auto shot = [&](const char* name) { return "screenshot " + (shots / name).string() + "\n"; };
  const std::string script =
      "frames 30\n" + shot("00-racha.png") +
      "press BotonRacha1               # a new farm's first daily reward: 100 coins\n"
      "press BotonCerrarRacha\nframes 2\n" + shot("01-inicio.png") +
      "print TextoMonedas\nprint TextoAgua\nprint TextExperience\nprint TextLevel\n"
      "tap-cell MapaParcelas -2 -2     # a free plot of tilled land\n"
      "frames 2\n" + shot("02-plantar-o-fertilizar.png") +
      "print PanelPlantarOFertilizar\n"
      "press BotonPlantar\nframes 2\n" + shot("03-semillas.png") +
      "press BotonZanahoria\nframes 2\n" + shot("04-zanahoria-elegida.png") +
      "press BotonConfirmarPlantar\nframes 10\n" + shot("05-plantada.png") +
      "print TextoMonedas\nprint SeleccionadorSemilla\n"
      "game-seconds 600                # ten real seconds: it asks for water\n" + shot("06-pide-agua.png") +
      "print SenalAgua\n"
      "tap-cell MapaParcelas -2 -2\nframes 10\n" + shot("07-regada.png") +
      "print TextoAgua\n"
      "game-seconds 600\ntap-cell MapaParcelas -2 -2\n"
      "game-seconds 600\ntap-cell MapaParcelas -2 -2\n"
      "frames 20\n" + shot("08-lista-para-cosechar.png") +
      "print SenalCosecha\n"
      "tap-cell MapaParcelas -2 -2\nframes 20\n" + shot("09-cosechada.png") +
      "print TextoMonedas\nprint TextoAgua\nprint TextExperience\nprint TextLevel\n"
      "quit\n";
  const ProgramRun run = headless(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[warn]"), std::string::npos) << run.err;
  // Coins 500 + 100 (the day's reward) - 10 (the carrot's price) + 25 (its income); water
  // 200 - 3 x 5; 10 experience.
  EXPECT_EQ(run.out,
            "$600\n200\nXP: 0/100\nnivel: 1\n"
            "shown\n"
            "$590\nhidden\n"
            "shown\n"
            "195\n"
            "shown\n"
            "$615\n185\nXP: 10/100\nnivel: 1\n");
  EXPECT_NE(run.err.find("[info] Semilla cosechada en posición: (-2, -2, 0)\n"), std::string::npos);
  for (const char* name : {"01-inicio.png", "05-plantada.png", "09-cosechada.png"}) {
    const auto picture = host::sdl::loadImageFile(shots / name);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->width, 1280);
    EXPECT_EQ(picture->height, 720);
  }

  readSave([] {
    const ReadResult<Player> player = PlayerEntityRepository::Instance().TryGetPlayer(1);
    ASSERT_TRUE(player.found());
    EXPECT_EQ(player.record->Monedas, 615);
    EXPECT_EQ(player.record->Agua, 185);
    EXPECT_EQ(player.record->Experience, 10);
    EXPECT_EQ(player.record->Level, 1);
    const std::optional<Parcela> plot = ParcelaRepository::Instance().GetParcela(CellPos{-2, -2, 0});
    ASSERT_TRUE(plot);
    EXPECT_TRUE(plot->Desbloqueado);
    EXPECT_TRUE(plot->Libre);
    EXPECT_FALSE(plot->GetSemillaPlantada());
  });

  // The same day again: the reward was claimed, no streak screen.
  const ProgramRun again =
      headless("frames 2\nprint TextoMonedas\nprint TextoAgua\nprint TextExperience\nprint PantallaRacha\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "$615\n185\nXP: 10/100\nhidden\n");
}

TEST_F(GranjaFarm, OpensTheFarmAndTheDemoOnlyWhenAskedFor) {
  const ProgramRun farm = headless("print MapaParcelas\nquit\n");
  ASSERT_EQ(farm.exitCode, 0) << farm.err;
  EXPECT_EQ(farm.out, "shown\n");
  const ProgramRun demo = headless("print TituloDemo\nquit\n", {"--demo"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err;
  EXPECT_EQ(demo.out, "Granja · pequeña escena de demostración\n");
}

TEST_F(GranjaFarm, StartsWithoutItsAssetsAndSaysSo) {
  fs::create_directories(dir.path() / "empty-assets");
  const ProgramRun run =
      headless("frames 5\nprint AvisoPartida\npress BotonCerrarAviso\npress BotonRacha1\npress BotonCerrarRacha\n"
               "frames 2\ntap-cell MapaParcelas -2 -2\n"
               "print PanelPlantarOFertilizar\nquit\n",
               {}, {"GRANJA_ASSETS=" + (dir.path() / "empty-assets").string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "shown\nshown\n");
  EXPECT_NE(run.err.find("[error] Art: " + (dir.path() / "empty-assets" / "art").string()), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("[warn] the game starts with"), std::string::npos);
}

TEST_F(GranjaFarm, MovesAnUnreadableSaveAsideAndTellsThePlayer) {
  fs::create_directories(dataDir());
  std::ofstream(dataDir() / "GameData.db", std::ios::binary) << std::string(4096, 'x');
  const ProgramRun run = headless("frames 2\nprint AvisoPartida\nprint TextoMonedas\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "shown\n$500\n");
  const fs::path aside = dataDir() / "GameData-ilegible-2026-05-04.db";
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_NE(run.err.find("[warn] No se pudo leer tu partida guardada. Empieza una granja nueva; el archivo anterior "
                         "se guardó en: " + aside.string()),
            std::string::npos)
      << run.err;
}

}  // namespace
