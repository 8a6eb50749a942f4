// A save that is there but cannot be opened: the game shows its real cause in Spanish (SQLite's
// text only in the log) and offers to retry or to quit, and shows no farm underneath that would
// save nothing. Retrying once the cause is gone builds the farm on the real save.
#include "layout/farm/saves/UnopenableSaveScreen.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "layout/farm/FarmSceneFixture.h"
#include "store/LogFileVfs.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;

class UnopenableSaveTest : public FarmSceneFixture {
 protected:
  fs::path storeFile() const { return data.path() / "GameData.db"; }
  // The screen's text as one line (the label breaks it to fit).
  std::string said() const {
    std::string t = text("TextoPartidaNoSeAbre");
    for (char& c : t)
      if (c == '\n') c = ' ';
    return t;
  }
  std::string shot(const std::string& name) {
    return "screenshot " + (fs::temp_directory_path() / name).string();
  }
};

TEST_F(UnopenableSaveTest, AFolderWhereTheSaveShouldBeIsNamedAndARetryAfterItIsGoneStartsTheFarm) {
  fs::create_directories(storeFile());
  build();
  frames(2);
  ASSERT_TRUE(shown("PartidaNoSeAbre"));
  EXPECT_FALSE(object("MapaParcelas")) << "a farm that saves nothing is shown";
  EXPECT_NE(said().find("hay una carpeta con su nombre"), std::string::npos) << said();
  EXPECT_EQ(said().find("unable to open"), std::string::npos) << said();  // SQLite's words stay in the log
  EXPECT_FALSE(errors().empty());
  run(shot("granja-partida-no-se-abre.png"));

  // Still there: the retry says so again and stays.
  press("BotonReintentar");
  frames(2);
  EXPECT_TRUE(shown("PartidaNoSeAbre"));

  fs::remove(storeFile());
  press("BotonReintentar");
  frames(3);
  EXPECT_FALSE(object("PartidaNoSeAbre"));
  ASSERT_TRUE(shown("MapaParcelas"));
  EXPECT_EQ(text("TextoMonedas"), "$500");
  // A new farm's first daily reward (+$100), then a carrot ($10).
  press("BotonRacha1");
  press("BotonCerrarRacha");
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  ASSERT_TRUE(storedPlayer());
  EXPECT_EQ(storedPlayer()->Monedas, 590);
}

TEST_F(UnopenableSaveTest, ASaveHeldByAnotherCopyOfTheGameIsNamedAsSoAndQuitEndsTheGame) {
  {
    build();
    plantThroughPicker(-2, -2, "BotonZanahoria");
    closeGame();
  }
  // Another copy of the game has the save open (exclusive, as the game opens it).
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(storeFile().c_str(), &other, SQLITE_OPEN_READWRITE, store::LogFileVfsName()), SQLITE_OK);
  sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; COMMIT;", nullptr,
               nullptr, nullptr);
  build();
  frames(2);
  ASSERT_TRUE(shown("PartidaNoSeAbre"));
  EXPECT_NE(said().find("la partida está abierta en otra copia del juego"), std::string::npos) << said();
  EXPECT_TRUE(engine->quitRequested() == false);
  press("BotonSalir");
  EXPECT_TRUE(engine->quitRequested());
  sqlite3_close(other);
  // Nothing was written over the save while it could not be opened.
  StoreTestAccess::ResetClassState();
  ASSERT_TRUE(storedPlayer());
  EXPECT_EQ(storedPlayer()->Monedas, 490);
}

}  // namespace
}  // namespace layout_test
