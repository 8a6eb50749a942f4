// The strip that says the game is not being saved: writes that fail as on a full disk (SQLite's
// SQLITE_FULL, "database or disk is full") are told once, with the cause in Spanish, and told
// again when saving works; the map stays playable under it, and what is done while the disk is
// full is undone. (tests/store/SaveHealthTest.cpp
// fills a real store to the brim.)
#include "layout/farm/saves/SaveStatusBanner.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "layout/farm/FarmSceneFixture.h"
#include "store/SaveHealth.h"
#include "store/StoreFaults.h"
#include "store/StoreTestAccess.h"

namespace layout_test {
namespace {

class SaveStatusBannerTest : public FarmSceneFixture {
 protected:
  // Every record write fails as it does on a full disk, until freeTheDisk().
  void fillTheDisk() {
    for (const char* step : {"Player.upsert", "Parcela.upsert", "Mision.upsert", "PrimerosPasos.upsert"})
      store::StoreFaults::FailNext(step, 1000, 0, SQLITE_FULL);
  }
  void freeTheDisk() { store::StoreFaults::Clear(); }
  int countWarnings(const std::string& start) const {
    int n = 0;
    for (const std::string& w : warnings()) n += w.rfind(start, 0) == 0;
    return n;
  }
};

TEST_F(SaveStatusBannerTest, AFullDiskIsToldOnceWithItsCauseAndAgainWhenSavingWorks) {
  build();
  frames(3);
  EXPECT_FALSE(shown("AvisoGuardado"));

  fillTheDisk();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  frames(2);
  ASSERT_FALSE(store::SaveHealth::Saving());
  EXPECT_EQ(store::SaveHealth::Cause(), "el disco está lleno");
  ASSERT_TRUE(shown("AvisoGuardado"));
  EXPECT_NE(text("TextoAvisoGuardado").find("No se está guardando la partida: el disco está lleno."), std::string::npos)
      << text("TextoAvisoGuardado");
  // SQLite's own words stay in the log.
  bool sqliteText = false;
  for (const std::string& e : errors()) sqliteText |= e.find("database or disk is full") != std::string::npos;
  EXPECT_TRUE(sqliteText);
  run("screenshot " + (std::filesystem::temp_directory_path() / "granja-sin-guardar.png").string());

  // More failing saves: still one message.
  tapPlot(-1, -2);
  frames(2);
  EXPECT_EQ(countWarnings("La partida no se está guardando"), 1);
  EXPECT_TRUE(shown("AvisoGuardado"));

  // The plantings were undone: the farm is as before them, and the strip says so.
  EXPECT_FALSE(storedPlot(-2, -2)->GetSemillaPlantada());
  EXPECT_FALSE(liveSeed(-2, -2));
  {
    const std::string told = text("TextoAvisoGuardado");  // undone, or being undone while the disk is full
    EXPECT_TRUE(told.find("deshizo") != std::string::npos || told.find("deshace") != std::string::npos) << told;
  }

  freeTheDisk();
  tapPlot(-2, -2);  // still planting: this time it is saved
  frames(1);

  EXPECT_TRUE(store::SaveHealth::Saving());
  EXPECT_EQ(text("TextoAvisoGuardado"), layout::farm::SaveStatusBanner::kSavingAgainText);
  EXPECT_TRUE(shown("AvisoGuardado"));
  frames(300);  // five real seconds
  EXPECT_FALSE(shown("AvisoGuardado"));
}

// The data folder taken away while the farm runs: SQLite would write on into a file nobody finds
// again, so it is told as a full disk is; put back, the farm saves again.
TEST_F(SaveStatusBannerTest, ADataFolderTakenAwayIsToldLikeAFullDisk) {
  screen = {640, 360};
  build();
  frames(3);
  const std::filesystem::path away = data.path().string() + "-lejos";
  std::filesystem::rename(data.path(), away);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  frames(2);
  ASSERT_TRUE(shown("AvisoGuardado"));
  std::string told = text("TextoAvisoGuardado");
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_NE(told.find("No se está guardando la partida: la carpeta de la partida ya no está (se borró o se movió)"),
            std::string::npos)
      << told;
  run("screenshot " + (std::filesystem::temp_directory_path() / "granja-sin-carpeta.png").string());

  std::filesystem::rename(away, data.path());
  tapPlot(-1, -2);  // planting mode is on: planted, and saved
  frames(2);
  EXPECT_TRUE(store::SaveHealth::Saving());
  EXPECT_EQ(text("TextoAvisoGuardado"), layout::farm::SaveStatusBanner::kSavingAgainText);
}

}  // namespace
}  // namespace layout_test
