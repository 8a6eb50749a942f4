// The pens through the real program, headless, as a player plays them: a chicken bought for an
// empty pen, fed once a phase (with a restart in between) and released, with a screenshot at
// every step (kept in the build's tests/kept-pictures/granja-animals-*/ to look at), what the HUD shows and what
// the store holds; a feeding without the coins; every pen reachable on a 16:9 and a narrower
// window; the barn's inventory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "host/DataFolder.h"
#include "layout/farm/world/AnimalsLayout.h"
#include "store/AnimalRepository.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

constexpr const char* kToday = "2026-05-04";

class GranjaAnimals : public ::testing::Test {
 protected:
  void SetUp() override {
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
    // The missions menu creates the mission records; the breeding one is all this needs.
    // Today's daily reward is claimed already, so no streak screen covers the farm; the player
    // has a new player's values otherwise.
    inSave([] {
      MisionRepository::Instance().SaveMision(Mision(5, "Cría gallinas", 1, 3, 100));
      (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
      PlayerEntityRepository::Instance().SaveStreak(kToday, 1, PlayerEntityRepository::DefaultPlayerId);
    });
  }
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  fs::path dataDir() const { return dir.path() / "data"; }
  ProgramRun headless(const std::string& script, const std::string& size = "1280x720") {
    return runGranja({"--headless", "--script", "-", "--data-dir", dataDir().string(), "--seed", "5", "--size", size,
                      "--date", kToday},
                     script, dir.path());
  }
  // Opens the save in this process, runs `fn`, and closes it again.
  template <class Fn>
  void inSave(Fn&& fn) {
    fs::create_directories(dataDir());
    host::setDataFolder(dataDir());
    fn();
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  static std::string shot(const fs::path& folder, const char* name) {
    return "screenshot " + (folder / name).string() + "\n";
  }

  testing_support::TempDir dir;
};

const std::string kSign = "print Granja/Corrales/Corral1/stateSign\n";

TEST_F(GranjaAnimals, AChickenBoughtFedAcrossARestartAndReleased) {
  const fs::path shots = testing_support::keptPicturesFolder("granja-animals-session");
  const ProgramRun first = headless(
      "frames 30\n"
      "tap-cell MapaAnimales 4 -5      # an empty pen: its panel opens\n"
      "frames 2\n" + shot(shots, "01-panel.png") +
      "print PanelCorral\n"
      "press BotonGallina\nframes 2\n" + shot(shots, "02-gallina-elegida.png") +
      "press BotonComprarAnimal\nframes 2\nprint TextoConfirmarCompra\n"
      "press BotonConfirmarCompra\nframes 10\n" + shot(shots, "03-comprada.png") +
      "print PanelCorral\nprint TextoMonedas\n" + kSign +
      "game-seconds 1200               # twenty real seconds: it asks for food\n"
      "frames 2\n" + shot(shots, "04-pide-comida.png") + kSign +
      "tap-cell MapaAnimales 4 -5      # fed: $10\n"
      "frames 2\n" + kSign + "print TextoMonedas\n"
      "quit\n");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(first.err.find("[error]"), std::string::npos) << first.err;
  EXPECT_EQ(first.out, "shown\n¿Comprar Gallina por $50?\nhidden\n$450\nhidden\nshown\nhidden\n$440\n");
  inSave([] {
    const std::optional<Animal> a = AnimalRepository::Instance().GetAnimal(CellPos{4, -5, 0});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->TipoAnimal, 1);
    EXPECT_EQ(a->faseCrecimiento, 1);
    EXPECT_FALSE(a->SenalComida);
    EXPECT_EQ(AnimalRepository::Instance().GetAllAnimales().size(), layout::farm::penCells().size());
  });

  const ProgramRun second = headless(
      std::string("frames 2\n") + kSign + "print Corral1\n"
      "game-seconds 1200\nframes 2\n" + kSign +
      "tap-cell MapaAnimales 5 -4      # any cell of the pen\n"
      "game-seconds 1200\nframes 2\n"
      "tap-cell MapaAnimales 4 -5      # the last feeding\n"
      "frames 2\n" + shot(shots, "05-lista.png") + kSign +
      "print TextoMonedas\n"
      "tap-cell MapaAnimales 4 -5      # released: $120 and 5 experience\n"
      "frames 10\n" + shot(shots, "06-liberada.png") +
      "print Corral1\nprint TextoMonedas\nprint TextExperience\n"
      "quit\n");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(second.err.find("[error]"), std::string::npos) << second.err;
  // 440 - 2 x 10 = 420, + 120 = 540.
  EXPECT_EQ(second.out, "hidden\nshown\nshown\nshown\n$420\nhidden\n$540\nXP: 5/100\n");
  inSave([] {
    EXPECT_EQ(AnimalRepository::Instance().GetAnimal(CellPos{4, -5, 0}), Animal(CellPos{4, -5, 0}, 0));
    EXPECT_EQ(MisionRepository::Instance().GetMision(5)->ProgresoAcumulado, 1);
    const ReadResult<Player> p = PlayerEntityRepository::Instance().TryGetPlayer(1);
    ASSERT_TRUE(p.found());
    EXPECT_EQ(p.record->Monedas, 540);
    EXPECT_EQ(p.record->Experience, 5);
  });
}

TEST_F(GranjaAnimals, AFeedingWithoutTheCoinsShakesTheCounterAndStoresNothing) {
  inSave([] {
    (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
    PlayerEntityRepository::Instance().SavePlayerCoins(3, 1);
    Animal hungry(CellPos{4, -5, 0}, 1);
    hungry.Edad = 1300;
    hungry.SenalComida = true;
    AnimalRepository::Instance().SaveAnimal(hungry);
  });
  const ProgramRun run = headless("frames 5\ntap-cell MapaAnimales 4 -5\nframes 2\nprint TextoMonedas\n" +
                                  kSign + "quit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "$3\nshown\n");
  inSave([] {
    const std::optional<Animal> a = AnimalRepository::Instance().GetAnimal(CellPos{4, -5, 0});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->faseCrecimiento, 0);
    EXPECT_TRUE(a->SenalComida);
  });
}

// Each pen opens its panel by a tap, on a 16:9 window and on a narrower one.
TEST_F(GranjaAnimals, EveryPenCanBeTappedOnAWideAndANarrowWindow) {
  for (const char* size : {"1280x720", "960x720", "640x360", "2400x1080"}) {
    std::string script = "frames 5\n";
    for (const auto& pen : layout::farm::penCells()) {
      const CellPos c = pen.back();  // the cell furthest from the key
      script += "tap-cell MapaAnimales " + std::to_string(c.x) + " " + std::to_string(c.y) +
                "\nframes 2\nprint PanelCorral\npress BotonCerrarCorral\nframes 3\n";
    }
    script += "quit\n";
    const ProgramRun run = headless(script, size);
    ASSERT_EQ(run.exitCode, 0) << size << "\n" << run.err;
    std::string expected;
    for (std::size_t i = 0; i < layout::farm::penCells().size(); ++i) expected += "shown\n";
    EXPECT_EQ(run.out, expected) << size;
  }
}

// Closing the panel with an animal chosen, the next panel starts with nothing chosen: the
// first press of the chicken chooses it (it would otherwise un-choose it) and buys it.
TEST_F(GranjaAnimals, ThePenPanelStartsOverEachTimeItOpens) {
  const ProgramRun run = headless(
      "frames 5\ntap-cell MapaAnimales 4 -2\nframes 2\npress BotonGallina\npress BotonCerrarCorral\nframes 3\n"
      "tap-cell MapaAnimales 4 -2\nframes 2\npress BotonGallina\npress BotonComprarAnimal\nframes 2\n"
      "press BotonConfirmarCompra\nframes 3\n"
      "print PanelCorral\nprint TextoMonedas\nprint Corral2\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "hidden\n$450\nshown\n");
}

TEST_F(GranjaAnimals, TheBarnShowsTheAnimalsOwned) {
  inSave([] {
    Animal pig(CellPos{4, -2, 0}, 2);
    pig.faseCrecimiento = 1;
    pig.Edad = 600;
    AnimalRepository::Instance().SaveAnimal(pig);
  });
  const fs::path shots = testing_support::keptPicturesFolder("granja-animals-barn");
  const ProgramRun run = headless("frames 5\ntap-cell Granero 0 -9\nframes 2\n" + shot(shots, "07-granero.png") +
                                  "print PanelGranero\nprint ResumenGranero\nprint LineaGranero1\nprint LineaGranero2\n"
                                  "press BotonCerrarGranero\nframes 2\nprint PanelGranero\nquit\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out,
            "shown\nTienes 1 animal en 12 corrales.\nCerdo: fase 2 de 4, pedirá comida en 20 s\n\nhidden\n");
}

}  // namespace
