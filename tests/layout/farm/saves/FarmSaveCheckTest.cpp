// The start of the farm with a save it cannot read, and without its assets: the player is told
// in the message box AvisoPartida, a new farm begins, the old files are kept aside under a dated
// name, and the game plays on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "layout/farm/FarmSceneFixture.h"
#include "shell/UIManager.h"
#include "support/CaseNames.h"

namespace {

namespace fs = std::filesystem;
using layout_test::FarmSceneFixture;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Damage { Truncated, Garbage, GarbageWithLog };

void PrintTo(Damage d, std::ostream* os) {
  *os << (d == Damage::Truncated ? "Truncated" : d == Damage::Garbage ? "Garbage" : "GarbageWithLog");
}

class FarmUnreadableSave : public FarmSceneFixture, public ::testing::WithParamInterface<Damage> {
 protected:
  // A farm played a little (a crop planted, coins spent), then damaged as the case says.
  void damageTheSave(Damage damage) {
    const fs::path store = data.path() / "GameData.db";
    if (damage == Damage::Truncated) {
      build();
      plantThroughPicker(-2, -2, "BotonZanahoria");
      closeGame();
      ASSERT_TRUE(fs::exists(store));
      fs::resize_file(store, fs::file_size(store) / 3);
    } else {
      std::ofstream(store, std::ios::binary) << std::string(5000, '\x7f') << "no es una granja";
      if (damage == Damage::GarbageWithLog)
        std::ofstream(data.path() / "GameData-log.db", std::ios::binary) << "un registro roto";
    }
    before = readBytes(store);
    hadLog = fs::exists(data.path() / "GameData-log.db");
  }
  std::string before;
  bool hadLog = false;
};

TEST_P(FarmUnreadableSave, TellsThePlayerKeepsTheFilesAsideAndStartsANewFarm) {
  damageTheSave(GetParam());
  log.clear();
  build();
  frames(2);

  ASSERT_TRUE(shown("AvisoPartida"));
  const fs::path aside = data.path() / "GameData-ilegible-2026-05-04.db";
  const std::string message =
      "No se pudo leer tu partida guardada. Empieza una granja nueva; el archivo anterior se guardó en: " +
      aside.string();
  EXPECT_TRUE(log.has(host::LogLevel::Warning, message));
  // The box shows the same words, broken into lines that fit it (at spaces, or inside the path).
  auto withoutBreaks = [](std::string s) {
    std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
    return s;
  };
  EXPECT_EQ(withoutBreaks(text("TextoAviso")), withoutBreaks(message));

  ASSERT_TRUE(fs::exists(aside));
  EXPECT_EQ(readBytes(aside), before) << "the unreadable save is kept as it was";
  EXPECT_EQ(fs::exists(data.path() / "GameData-ilegible-2026-05-04-log.db"), hadLog);
  EXPECT_EQ(text("TextoMonedas"), "$500") << "a new farm";
  EXPECT_FALSE(liveSeed(-2, -2));

  // The map waits until the message is read.
  tapPlot(-2, 1);
  EXPECT_FALSE(shown("PanelPlantarOFertilizar"));
  press("BotonCerrarAviso");
  frames(2);
  EXPECT_FALSE(UIManager::IsUIOpen);
  tapPlot(-2, 1);
  EXPECT_TRUE(shown("PanelPlantarOFertilizar"));
}

INSTANTIATE_TEST_SUITE_P(Saves, FarmUnreadableSave,
                         ::testing::Values(Damage::Truncated, Damage::Garbage, Damage::GarbageWithLog),
    testing_support::ByPrint());

class FarmStart : public FarmSceneFixture {};

TEST_F(FarmStart, ASoundSaveStartsWithoutAMessage) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();
  log.clear();
  build();
  frames(2);
  EXPECT_FALSE(shown("AvisoPartida"));
  EXPECT_EQ(text("TextoMonedas"), "$490");
  EXPECT_TRUE(warnings().empty()) << warnings().front();
}

TEST_F(FarmStart, WithoutItsAssetFolderTheGameStartsAndSaysWhatIsMissing) {
  build(data.path() / "no-assets");
  frames(2);
  EXPECT_GT(assets.problems, 0u);
  ASSERT_TRUE(shown("AvisoPartida"));
  EXPECT_TRUE(text("TextoAviso").starts_with("Faltan archivos del juego o están dañados")) << text("TextoAviso");
  const std::string folder = (data.path() / "no-assets").string();
  bool namesArt = false, namesFont = false;
  for (const std::string& e : errors()) {
    namesArt |= e.find(folder + "/art") != std::string::npos;
    namesFont |= e.find(folder + "/fonts/DejaVuSans.ttf") != std::string::npos;
  }
  EXPECT_TRUE(namesArt);
  EXPECT_TRUE(namesFont);
  // It plays: the placeholders stand in for the pictures.
  press("BotonCerrarAviso");
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  EXPECT_TRUE(liveSeed(-2, -2));
  EXPECT_EQ(text("TextoMonedas"), "$490");
}

}  // namespace
