// The `granja` program, run as a child as a person would from the command line: a new farm
// buys its first block of land with its one token, fills up at the well while the block is
// built, tries an upgrade it cannot pay, and a second start finds the land tilled. Screenshots
// of every step are kept in the build's tests/kept-pictures/granja-land-session/ to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ProgramFixture.h"
#include "host/DataFolder.h"
#include "host/backend/ImageFiles.h"
#include "store/Mision.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

class GranjaLand : public layout_test::ProgramFixture {
 protected:
  fs::path dataDir() const { return dir.path() / "data"; }
  ProgramRun headless(const std::string& script) {
    return runGranja({"--headless", "--script", "-", "--data-dir", dataDir().string(), "--seed", "3", "--date",
                      "2026-05-04"},
                     script, dir.path());
  }
  template <class Work>
  void withSave(Work&& work) {
    host::setDataFolder(dataDir());
    work();
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  testing_support::TempDir dir;
};

TEST_F(GranjaLand, ANewFarmBuysItsFirstBlockAndFillsUpAtTheWell) {
  // The land mission as the missions menu sets it up.
  // Today's daily reward is claimed already, so no streak screen covers the farm.
  withSave([] {
    MisionRepository::Instance().SaveMision(Mision(4, "Compra 5 parcelas", 1, 5, 500));
    (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
    PlayerEntityRepository::Instance().SaveStreak("2026-05-04", 1, PlayerEntityRepository::DefaultPlayerId);
  });
  const fs::path shots = testing_support::keptPicturesFolder("granja-land-session");
  auto shot = [&](const char* name) { return "screenshot " + (shots / name).string() + "\n"; };
  const std::string script =
      "frames 10\n" + shot("01-inicio.png") +
      "tap-cell MapaParcelas 2 2       # locked land far from the farmland: nothing\n"
      "print PanelDesbloqueo\n"
      "tap-cell MapaParcelas 1 -1      # the block east of the farmland\n"
      "frames 2\n" + shot("02-panel.png") +
      "print TextoFichas\n"
      "press BotonDesbloquear\nframes 2\n" + shot("03-en-obras.png") +
      "print TextoCuentaAtras\n"
      "press Pozo\nframes 10\n" + shot("04-pozo.png") +
      "print TextoAgua\nprint AguaAble\n"
      "press BotonTienda\nframes 2\n"
      "press BotonMejorarPozo          # asks first\nframes 2\nprint TextoConfirmarCompra\n"
      "press BotonConfirmarCompra      # 500 coins: not enough\n"
      "frames 10\n" + shot("05-mejoras.png") +
      "print PrecioPozo\npress BotonCerrarTienda\n"
      "game-seconds 1080\n" + shot("06-terreno-listo.png") +
      "print AguaAble\n"
      "tap-cell MapaParcelas 1 -1\nframes 2\nprint PanelPlantarOFertilizar\n"
      "quit\n";
  const ProgramRun run = headless(script);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[warn]"), std::string::npos) << run.err;
  EXPECT_EQ(run.out,
            "hidden\n"
            "Tienes 1 ficha de desbloqueo\n"
            "18s\n"
            "225\nhidden\n"
            "¿Comprar Mejora del pozo (nivel 1) por $2000?\n"
            "$2000\n"
            "shown\n"
            "shown\n");
  EXPECT_NE(run.err.find("[info] Desbloqueando baldosas\n"), std::string::npos);
  for (const char* name : {"02-panel.png", "03-en-obras.png", "06-terreno-listo.png"})
    EXPECT_TRUE(host::sdl::loadImageFile(shots / name)) << name;

  withSave([] {
    const ReadResult<Player> player = PlayerEntityRepository::Instance().TryGetPlayer(1);
    ASSERT_TRUE(player.found());
    EXPECT_EQ(player.record->PiezasDes, 0);
    EXPECT_EQ(player.record->Agua, 225);
    EXPECT_EQ(player.record->Monedas, 500) << "the refused upgrade took nothing";
    EXPECT_EQ(MisionRepository::Instance().GetMision(4)->ProgresoAcumulado, 4);
    for (const CellPos& c : {CellPos{0, -2, 0}, CellPos{1, -2, 0}, CellPos{0, -1, 0}, CellPos{1, -1, 0}}) {
      const std::optional<Parcela> p = ParcelaRepository::Instance().GetParcela(c);
      ASSERT_TRUE(p);
      EXPECT_TRUE(p->Desbloqueado && p->Libre && !p->Construyendo);
    }
  });

  const ProgramRun again = headless("frames 2\ntap-cell MapaParcelas 0 -2\nframes 2\nprint PanelPlantarOFertilizar\nquit\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(again.out, "shown\n");
}

}  // namespace
