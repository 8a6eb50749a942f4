// "Importar partida" as the browser plays it, through a platform that hands the game a picked
// file the way the page does (a copy in a temporary folder, or only the size of a file too
// large to be read): a refused file is told in Spanish and its copy removed, the next question
// clears the last answer, an accepted one replaces the farm after a yes, and the farm it
// replaced comes back from the pause screen.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "host/platform/SaveTransfer.h"
#include "layout/farm/FarmSceneFixture.h"
#include "store/DBConnection.h"
#include "store/SaveFileTransfer.h"
#include "support/TempDir.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;

bool writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

// The browser's half, played by the case.
class PlayedSaveTransfer : public host::SaveTransfer {
 public:
  explicit PlayedSaveTransfer(fs::path folder) : folder_(std::move(folder)) {}

  bool offerDownload(const fs::path&, const std::string&) override { return true; }
  void pickFile(std::uintmax_t maxBytes, std::function<void(const PickedFile&)> picked) override {
    maxBytes_ = maxBytes;
    picked_ = std::move(picked);
  }
  void confirm(const std::string& question, std::function<void(bool)> answer) override {
    question_ = question;
    answer_ = std::move(answer);
  }
  void restart() override { ++restarts; }
  bool storageMayBeCleared() const override { return mayBeCleared; }
  bool storageFull() const override { return full; }

  // The player picks `original`: as the page does, a file larger than asked for is not read.
  fs::path choose(const fs::path& original) {
    EXPECT_TRUE(picked_) << "no file was asked for";
    const std::uintmax_t bytes = fs::file_size(original);
    fs::path copy;
    if (bytes <= maxBytes_) {
      copy = folder_ / "partida-elegida.db";
      fs::copy_file(original, copy, fs::copy_options::overwrite_existing);
    }
    auto picked = std::move(picked_);
    picked_ = nullptr;
    if (picked) picked(PickedFile{copy, bytes});
    return copy;
  }
  bool asked() const { return static_cast<bool>(answer_); }
  void answer(bool yes) {
    ASSERT_TRUE(answer_);
    auto then = std::move(answer_);
    answer_ = nullptr;
    then(yes);
  }

  int restarts = 0;
  bool mayBeCleared = false;  ///< the browser did not promise to keep the save
  bool full = false;          ///< the browser's storage refuses the copies

 private:
  fs::path folder_;
  std::uintmax_t maxBytes_ = 0;
  std::function<void(const PickedFile&)> picked_;
  std::string question_;
  std::function<void(bool)> answer_;
};

class SaveTransferButtonsTest : public FarmSceneFixture {
 protected:
  void SetUp() override {
    FarmSceneFixture::SetUp();
    saveTransfer = &transfer;
  }
  // The farm as it is now, as one file outside the data folder.
  fs::path exported(const std::string& name) {
    const fs::path file = elsewhere.path() / name;
    std::string problem;
    EXPECT_TRUE(DBConnection::CopyStoreTo(file, problem)) << problem;
    return file;
  }
  // The row's answer as a player reads it: a long answer is broken into the panel's lines.
  std::string answer() const {
    std::string said = text("TextoPartidaArchivo");
    std::replace(said.begin(), said.end(), '\n', ' ');
    return said;
  }
  void openImport() {
    run("press BotonPausa\nframes 2");
    press("BotonImportarPartida");
  }

  testing_support::TempDir elsewhere, picks;
  PlayedSaveTransfer transfer{picks.path()};
};

struct RefusedFile {
  const char* name;
  std::function<void(const fs::path& where, const fs::path& save)> make;  ///< from a sound save
  const char* told;
};

void PrintTo(const RefusedFile& r, std::ostream* os) { *os << r.name; }

class RefusedImports : public SaveTransferButtonsTest, public testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedImports, AreToldInSpanishLeaveNothingInMemoryAndTheNextQuestionClearsThem) {
  build();
  frames(2);
  const fs::path file = elsewhere.path() / "elegido.db";
  GetParam().make(file, exported("buena.db"));
  openImport();
  const fs::path copy = transfer.choose(file);
  frames(1);
  EXPECT_EQ(answer(), std::string("Ese archivo no sirve: ") + GetParam().told + ".");
  EXPECT_FALSE(transfer.asked());
  EXPECT_FALSE(!copy.empty() && fs::exists(copy)) << "the refused file's copy was kept";
  EXPECT_EQ(storedPlayer()->Monedas, 500);

  press("BotonImportarPartida");
  frames(1);
  EXPECT_EQ(text("TextoPartidaArchivo"), "") << "the last refusal stayed under the next question";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedImports,
    testing::Values(RefusedFile{"NotADatabase",
                                [](const fs::path& where, const fs::path&) {
                                  ASSERT_TRUE(writeFile(where, "esto no es una partida\n"));
                                },
                                "no es un archivo de partida"},
                    // Sparse, so it takes no disk: never read, refused by its size.
                    RefusedFile{"LargerThanAnySave",
                                [](const fs::path& where, const fs::path&) {
                                  ASSERT_TRUE(writeFile(where, ""));
                                  fs::resize_file(where, std::uintmax_t{200} << 20);
                                },
                                "es demasiado grande para ser una partida (200 MB; una partida no pasa de 16 MB)"},
                    RefusedFile{"APlayerThatIsNotJson",
                                [](const fs::path& where, const fs::path& save) {
                                  fs::copy_file(save, where);
                                  sqlite3* db = nullptr;
                                  ASSERT_EQ(sqlite3_open(where.c_str(), &db), SQLITE_OK);
                                  ASSERT_EQ(sqlite3_exec(db, "UPDATE Player SET doc = 'Monedas: 1000000'", nullptr,
                                                         nullptr, nullptr),
                                            SQLITE_OK);
                                  sqlite3_close(db);
                                },
                                "su registro Player 1 está dañado"}),
    [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST_F(SaveTransferButtonsTest, AnImportedSaveReplacesTheFarmAndTheReplacedFarmComesBackFromThePause) {
  build();
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");  // $490: the farm that travels
  const fs::path travelled = exported("viajera.db");
  tapPlot(-1, -2);  // planting mode is on: planted at once; $480, the farm the import replaces
  frames(2);
  run("press BotonPausa\nframes 2");
  EXPECT_FALSE(shown("BotonPartidaAntesDeImportar")) << "nothing was imported yet";

  press("BotonImportarPartida");
  const fs::path copy = transfer.choose(travelled);
  ASSERT_TRUE(transfer.asked());
  transfer.answer(true);
  EXPECT_EQ(transfer.restarts, 1);
  EXPECT_FALSE(fs::exists(copy)) << "the picked copy stays in memory after the import";
  closeGame();  // the page starts the game again

  build();
  frames(2);
  EXPECT_EQ(storedPlayer()->Monedas, 490);
  EXPECT_FALSE(liveSeed(-1, -2));
  run("press BotonPausa\nframes 2");
  ASSERT_TRUE(shown("BotonPartidaAntesDeImportar"));
  press("BotonPartidaAntesDeImportar");
  frames(1);
  ASSERT_TRUE(shown("ConfirmarRestaurarImportada"));
  press("BotonConfirmarRestaurarImportada");
  frames(3);
  EXPECT_EQ(text("TextoMonedas"), "$480");
  EXPECT_TRUE(liveSeed(-1, -2));
  EXPECT_EQ(storedPlayer()->Monedas, 480);
  EXPECT_TRUE(fs::exists(data.path() / "GameData-antes-de-restaurar-2026-05-04.db")) << "the imported farm is kept";
}

}  // namespace
}  // namespace layout_test

namespace layout_test {
namespace {

// Where the browser may clear the save, the pause screen says so and names the way to keep it;
// an answer of a button takes the line's place while it stands, and where the browser keeps
// the save nothing is said.
TEST_F(SaveTransferButtonsTest, ThePauseTellsWhenTheBrowserMayClearTheSaveAndHowToKeepIt) {
  transfer.mayBeCleared = true;
  build();
  run("press BotonPausa\nframes 2");
  std::string note = text("TextoGuardadoNavegador");
  std::replace(note.begin(), note.end(), '\n', ' ');
  EXPECT_EQ(note, "El navegador puede borrar esta partida. Para no perderla, guarda una copia con «Exportar partida».");
  press("BotonExportarPartida");
  frames(1);
  EXPECT_EQ(text("TextoGuardadoNavegador"), "") << "beside " << text("TextoPartidaArchivo");
  transfer.mayBeCleared = false;
  press("BotonImportarPartida");  // clears the answer
  frames(1);
  EXPECT_EQ(text("TextoGuardadoNavegador"), "") << "once the browser keeps the save";
}

// A copy refused for want of room is told in the save strip as a full disk is, once, and the
// strip says when the save fits again.
TEST_F(SaveTransferButtonsTest, AFullBrowserStorageIsToldAsAFullDiskUntilACopyFits) {
  build();
  frames(2);
  EXPECT_FALSE(shown("AvisoGuardado"));
  transfer.full = true;
  frames(2);
  ASSERT_TRUE(shown("AvisoGuardado"));
  std::string told = text("TextoAvisoGuardado");
  std::replace(told.begin(), told.end(), '\n', ' ');
  EXPECT_EQ(told,
            "No se está guardando la partida: el almacenamiento del navegador está lleno. Lo que hagas se pierde "
            "al cerrar la página; guarda una copia con «Exportar partida».");
  frames(5);
  EXPECT_EQ(warnings().size(), 1u) << "told once";
  transfer.full = false;
  frames(2);
  EXPECT_EQ(text("TextoAvisoGuardado"), "La partida vuelve a guardarse.");
}

}  // namespace
}  // namespace layout_test
