// The `granja` program, run as a child as a person would: a new farm taps a free plot, opens
// the fertilizer picker and presses the gold fertilizer. The game asks "¿Comprar Fertilizante de
// oro por $500?" and spends nothing until "Comprar"; "Cancelar" spends nothing at all. The save
// is read afterwards. Screenshots at each size are kept in the build's
// tests/kept-pictures/granja-purchase-WxH/ to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ProgramFixture.h"
#include "host/DataFolder.h"
#include "host/backend/ImageFiles.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

struct Size {
  int w, h;
  std::string text() const { return std::to_string(w) + "x" + std::to_string(h); }
};

// Names the case in test listings.
void PrintTo(const Size& s, std::ostream* os) { *os << "Ventana" << s.text(); }

class GranjaPurchase : public layout_test::ProgramFixture, public ::testing::WithParamInterface<Size> {
 protected:
  fs::path dataDir() const { return dir.path() / "data"; }
  testing_support::TempDir dir;
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// "$600" -> 600 (-1 for anything else, so a wrong line fails the comparison, not the test run).
int coins(const std::string& line) { return line.size() > 1 && line[0] == '$' ? std::stoi(line.substr(1)) : -1; }

TEST_P(GranjaPurchase, TheGoldFertilizerIsPaidOnlyAfterComprar) {
  const Size size = GetParam();
  const fs::path shots = testing_support::keptPicturesFolder("granja-purchase-" + size.text());
  auto shot = [&](const char* name) { return "screenshot " + (shots / name).string() + "\n"; };
  const std::string script =
      "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 2\n"
      "print TextoMonedas              # what the farm has before\n"
      "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\nframes 2\n" + shot("01-fertilizantes.png") +
      "press BotonFertilizante2\nframes 2\n" + shot("02-pregunta.png") +
      "print TextoConfirmarCompra\nprint TextoMonedas\n"
      "press BotonCancelarCompra\nframes 2\n"
      "print ConfirmarCompra\nprint TextoMonedas\nprint SeleccionadorFertilizante\n"
      "press BotonFertilizante2\nframes 2\npress BotonConfirmarCompra\nframes 3\n" + shot("03-comprado.png") +
      "print TextoMonedas\nprint SeleccionadorFertilizante\n"
      // The seed picker with a chosen card, for the screenshots.
      "tap-cell MapaParcelas -1 1\nframes 2\npress BotonPlantar\nframes 2\npress BotonZanahoria\nframes 2\n" +
      shot("04-semilla-elegida.png") + "quit\n";
  const ProgramRun run = runGranja({"--headless", "--script", "-", "--data-dir", dataDir().string(), "--seed", "3",
                                    "--date", "2026-05-04", "--size", size.text()},
                                   script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  const std::vector<std::string> out = lines(run.out);
  ASSERT_EQ(out.size(), 8u) << run.out;
  const int before = coins(out[0]);
  ASSERT_GE(before, 500) << run.out;
  EXPECT_EQ(out[1], "¿Comprar Fertilizante de oro por $500?");
  EXPECT_EQ(coins(out[2]), before) << "asking spends nothing";
  EXPECT_EQ(out[3], "hidden") << "Cancelar closes the question";
  EXPECT_EQ(coins(out[4]), before) << "and spends nothing";
  EXPECT_EQ(out[5], "shown") << "the picker waits for another choice";
  EXPECT_EQ(coins(out[6]), before - 500);
  EXPECT_EQ(out[7], "hidden");
  for (const char* name : {"01-fertilizantes.png", "02-pregunta.png", "03-comprado.png", "04-semilla-elegida.png"})
    EXPECT_TRUE(host::sdl::loadImageFile(shots / name)) << name;

  host::setDataFolder(dataDir());
  const ReadResult<Player> player = PlayerEntityRepository::Instance().TryGetPlayer(1);
  ASSERT_TRUE(player.found());
  EXPECT_EQ(player.record->Monedas, before - 500) << "paid once";
  const std::optional<Parcela> plot = ParcelaRepository::Instance().GetParcela(CellPos{-2, -2, 0});
  ASSERT_TRUE(plot);
  EXPECT_EQ(plot->FertilizanteId, 2);
  EXPECT_FLOAT_EQ(plot->MultiplicadorCrecimiento, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GranjaPurchase,
                         ::testing::Values(Size{640, 360}, Size{1280, 720}, Size{2400, 1080}),
                         testing_support::ByPrint());

}  // namespace
