// Damaged records inside a sound save (a file that passes SQLite's check): the start reads every
// document, keeps a copy of the file aside, makes only the damaged records anew, tells the
// player what was lost, and plays on, saving again, with everything else as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "support/layout/DamagedSave.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;

using DamagedRecordsTest = DamagedSaveFixture;
using testing_support::putDocument;

TEST_F(DamagedRecordsTest, ABrokenPlayerIsMadeAnewTheCropsStayAndThePlayerIsTold) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();
  // One broken quote in the player's document.
  ASSERT_EQ(putDocument(storeFile(), "Player", "1",
                        "{\"Id\":1,\"Agua\":200,\"Monedas\":490,\"PiezasDes\":1,\"Tiempo\":43200.0,\"Cooldo", false),
            "");

  build();
  frames(2);
  ASSERT_TRUE(shown("AvisoPartida"));
  const fs::path copy = data.path() / "GameData-registros-dañados-2026-05-04.db";
  EXPECT_NE(notice().find("Parte de tu partida estaba dañada y empieza de nuevo: tus monedas, tu agua, tu nivel, tu "
                          "experiencia, tus mejoras, tus fichas de desbloqueo, tu racha diaria, la hora de la granja y "
                          "las esperas de los minijuegos y del pozo."),
            std::string::npos)
      << notice();
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_EQ(text("TextoMonedas"), "$500");
  EXPECT_TRUE(liveSeed(-2, -2)) << "the good plot records were kept";
  // It saves again: the new player is in the store and follows the game.
  press("BotonCerrarAviso");
  frames(2);
  plantThroughPicker(-1, -2, "BotonZanahoria");
  ASSERT_TRUE(storedPlayer());
  EXPECT_EQ(storedPlayer()->Monedas, 490);
  // The copy still holds the damaged document, for whoever wants to look.
  closeGame();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "select doc from Player", -1, &s, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_NE(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))).find("Cooldo"), std::string::npos);
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(DamagedRecordsTest, ABrokenPlotIsMadeAnewAndThePlayerKeepsTheirCoins) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  tapPlot(-1, -2);  // planting mode is on: planted at once
  frames(2);
  closeGame();
  ASSERT_EQ(
      putDocument(storeFile(), "Parcela", "-1,-2,0", "{\"PosicionSerializada\":\"-1,-2,0\",\"Desbloqueado\":tru", true),
      "");

  build();
  frames(2);
  EXPECT_NE(notice().find("empieza de nuevo: 1 parcela, que vuelve a estar libre."), std::string::npos) << notice();
  EXPECT_EQ(text("TextoMonedas"), "$480");
  EXPECT_TRUE(liveSeed(-2, -2));
  EXPECT_FALSE(liveSeed(-1, -2));
  ASSERT_TRUE(storedPlot(-1, -2));
  EXPECT_TRUE(storedPlot(-1, -2)->Libre);
}

TEST_F(DamagedRecordsTest, ASoundSaveSaysNothingAndKeepsNoCopy) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();
  build();
  frames(2);
  EXPECT_FALSE(shown("AvisoPartida"));
  for (const auto& entry : fs::directory_iterator(data.path()))
    EXPECT_EQ(entry.path().filename().string().find("dañados"), std::string::npos);
}

// The repair's notice is kept in the save with the repair: a game closed (or killed) before the
// player closed the notice shows it again at the next start; once closed, by its button or by
// the back key, it is gone from the save.
struct NoticeClosing {
  const char* name;
  bool byBackKey;  ///< else by its button
};

void PrintTo(const NoticeClosing& c, std::ostream* os) { *os << c.name; }

class DamagedRecordsNotice : public DamagedRecordsTest, public testing::WithParamInterface<NoticeClosing> {};

TEST_P(DamagedRecordsNotice, WaitsInTheSaveUntilThePlayerClosesIt) {
  build();
  plantThroughPicker(-2, -2, "BotonZanahoria");
  closeGame();
  ASSERT_EQ(
      putDocument(storeFile(), "Parcela", "-2,-2,0", "{\"PosicionSerializada\":\"-2,-2,0\",\"Desbloqueado\":tru", true),
      "");

  build();
  frames(2);
  ASSERT_TRUE(shown("AvisoPartida"));
  const std::string told = notice();
  EXPECT_NE(told.find("empieza de nuevo: 1 parcela, que vuelve a estar libre."), std::string::npos) << told;
  closeGame();  // not closed by the player

  build();
  frames(2);
  ASSERT_TRUE(shown("AvisoPartida")) << "the repair was made at the start before; only its notice tells of it";
  EXPECT_EQ(notice(), told);
  if (GetParam().byBackKey)
    platform->inject(host::Key::Back);
  else
    press("BotonCerrarAviso");
  frames(2);
  EXPECT_FALSE(shown("AvisoPartida"));
  closeGame();

  build();
  frames(2);
  EXPECT_FALSE(shown("AvisoPartida"));
}

INSTANTIATE_TEST_SUITE_P(Closings, DamagedRecordsNotice,
                         testing::Values(NoticeClosing{"ByItsButton", false}, NoticeClosing{"ByTheBackKey", true}),
                         [](const testing::TestParamInfo<NoticeClosing>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace layout_test
