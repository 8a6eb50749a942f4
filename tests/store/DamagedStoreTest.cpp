// A store file that is not a sound database: the game reports it, hands out neutral results
// and never writes into it or deletes it (only ResetDatabase deletes); what each operation writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <vector>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"

namespace store_test {
namespace {

namespace fs = std::filesystem;

// Bytes of a real store with a few records, cut short.
std::string truncatedStore(const fs::path& folder) {
  auto& plots = ParcelaRepository::Instance();
  std::vector<Parcela> many;
  // Enough plots to fill several database pages. Cutting the file in half then leaves a valid
  // beginning whose later pages are gone.
  for (int i = 0; i < 400; ++i) many.emplace_back(CellPos{i, -i, 0});
  plots.SaveParcelas(many);
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // The records may still sit in the log until the store is closed; closing first puts them into
  // the bytes read next.
  DBConnection::CloseStore();
  std::string bytes = readFile(folder / "GameData.db");
  return bytes.substr(0, bytes.size() / 2);
}

// One kind of damage. make gets the folder because some kinds first build a real store there and
// then cut it; the others ignore it.
struct DamagedFile {
  const char* name;
  std::string (*make)(const fs::path& folder);
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamagedFile> {
 protected:
  // The order matters: make may open a real store, so its state is reset and its log removed
  // before the damaged bytes replace the file. A log left beside them could be replayed when the
  // store is opened. The lines written meanwhile are cleared last, so a test sees only its own.
  void SetUp() override {
    StoreTest::SetUp();
    damaged_ = GetParam().make(folder());
    StoreTestAccess::ResetClassState();
    if (fs::exists(logFile())) fs::remove(logFile());
    writeFile(storeFile(), damaged_);
    log_.clear();
  }

  // Every operation of every repository once (animal saves enough times to reach a reconnect).
  void runEveryOperation() {
    auto& players = PlayerEntityRepository::Instance();
    auto& plots = ParcelaRepository::Instance();
    auto& animals = AnimalRepository::Instance();
    auto& missions = MisionRepository::Instance();
    std::optional<Player> player = players.GetOrCreatePlayer();
    ASSERT_TRUE(player.has_value());
    // The player comes back with the starting values even though it could not be stored, so the
    // game can go on.
    EXPECT_EQ(*player, PlayerEntityRepository::NewPlayer());  // handed out, unsaved
    players.SavePlayer(*player);
    players.SavePlayerCoins(1000, 1);
    players.addPiezasDes(1);
    players.DeletePlayer(1);
    EXPECT_FALSE(plots.GetParcela(CellPos{1, 1, 0}).has_value());
    // GetParcela gives an empty result for a failed read as well as for a missing plot;
    // TryGetParcela is the call that tells the two apart.
    EXPECT_TRUE(plots.TryGetParcela(CellPos{1, 1, 0}).failed());
    plots.SaveParcela(Parcela(CellPos{1, 1, 0}));
    plots.SaveParcelas({Parcela(CellPos{2, 2, 0})});
    plots.PlantarSemilla(CellPos{3, 3, 0}, Semilla(1, "Default"));
    plots.DeleteParcela(CellPos{1, 1, 0});
    plots.DeleteAllParcelas();
    EXPECT_TRUE(plots.GetAllParcelas().empty());
    for (int i = 0; i < 35; ++i) animals.SaveAnimal(Animal(CellPos{i, 0, 0}, 1));
    animals.SaveAnimales({Animal(CellPos{0, 9, 0}, 2)});
    EXPECT_TRUE(animals.GetAllAnimales().empty());
    missions.SaveMision(Mision(1, "Cosecha", 1, 5, 100));
    missions.ActualizarBloqueos(3);
    missions.IncrementarProgresoMision(1, 1);
    EXPECT_TRUE(missions.GetMisionesEnProgreso().empty());
    players.PerformCheckpoint();
    players.CompactDatabase();
    players.ReconnectDatabase();
    // Closing is part of the run: anything still waiting to be written would reach the file here,
    // before the bytes are compared.
    DBConnection::CloseStore();
  }

  // The exact bytes put in place by SetUp, kept so the file can be compared byte for byte
  // afterwards.
  std::string damaged_;
};

TEST_P(DamagedStoreTest, NoOperationChangesTheFile) {
  runEveryOperation();
  // Saves, deletions, compaction and reconnects have all been tried by now, and none may have
  // altered a single byte or left a log behind.
  EXPECT_EQ(readFile(storeFile()), damaged_);
  EXPECT_FALSE(fs::exists(logFile()));
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error al conectar a la base de datos: "));
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error inesperado: "));
  // This line comes from ReconnectDatabase, which reports a failed open under its own prefix
  // instead of "Error inesperado: ".
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error al reconectar la base de datos: "));
  // Nothing but store lines: every failure was absorbed and written.
  for (const std::string& line : errors()) EXPECT_TRUE(line.starts_with("Error ")) << line;
}

TEST_P(DamagedStoreTest, TheOpenFailureSaysWhy) {
  PlayerEntityRepository::Instance().GetPlayer(1);
  ASSERT_FALSE(errors().empty());
  const std::string line = errors()[0];
  // The wording depends on the damage. SQLite says "not a database" when the header is wrong and
  // "malformed" when the content is broken; "dañado" is the Spanish wording that is accepted as
  // well.
  EXPECT_TRUE(line.find("not a database") != std::string::npos || line.find("dañado") != std::string::npos ||
              line.find("malformed") != std::string::npos)
      << line;
}

TEST_P(DamagedStoreTest, OnlyResetDeletesItAndThenANewGameStarts) {
  auto& players = PlayerEntityRepository::Instance();
  // A reset needs no successful open, so it is the way out of a damaged file.
  players.ResetDatabase();
  EXPECT_TRUE(log_.has(host::LogLevel::Info, "Base de datos eliminada."));
  log_.clear();
  EXPECT_EQ(players.GetOrCreatePlayer(), PlayerEntityRepository::NewPlayer());
  EXPECT_TRUE(errors().empty());
  // This line is written when a player is saved. It shows that the new player was really stored,
  // unlike the one handed out while the file was damaged.
  EXPECT_TRUE(log_.has(host::LogLevel::Info, "Accedido a Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        DamagedFile{"Garbage", [](const fs::path&) {
                      std::string bytes;
                      // A fixed formula instead of random numbers, so each run gets the same
                      // bytes. It starts 13, 252, 235: for i = 1, 7919 + 13 = 7932, and its low
                      // eight bits are 252.
                      for (int i = 0; i < 9000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
                      return bytes;
                    }},
        DamagedFile{"Text", [](const fs::path&) { return std::string("GameData: not a database\n"); }},
        DamagedFile{"Truncated", truncatedStore},
        DamagedFile{"HeaderOnly", [](const fs::path& folder) { return truncatedStore(folder).substr(0, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

// What each operation writes, line by line, and yields when the store cannot be opened: its
// entry line (if it has one), the connection line, then its own "Error inesperado: " line.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

// One operation run against a store that cannot be opened. run checks the neutral result itself,
// and lines holds what must be logged. Only the start of each text is given, because the reason
// for the failure follows it.
struct UnopenedCase {
  const char* name;
  void (*run)();
  std::vector<host::LogLine> lines;  // level and start of each line, in order
};

void PrintTo(const UnopenedCase& c, std::ostream* out) { *out << c.name; }

constexpr const char* kConnect = "Error al conectar a la base de datos: ";
constexpr const char* kUnexpected = "Error inesperado: ";
const host::LogLine kConnectLine{host::LogLevel::Error, kConnect};
const host::LogLine kUnexpectedLine{host::LogLevel::Error, kUnexpected};
// Copies the two lines defined just above. Such objects are initialized in the order they are
// written in the file, so this one has to stay below them.
const std::vector<host::LogLine> kNoStore{kConnectLine, kUnexpectedLine};

// For operations that announce themselves before they need the store: their info line comes ahead
// of the two errors.
std::vector<host::LogLine> afterEntryLine(const char* entry) {
  return {{host::LogLevel::Info, entry}, kConnectLine, kUnexpectedLine};
}

class UnopenedStoreTest : public StoreTest, public ::testing::WithParamInterface<UnopenedCase> {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Created while the store opens, so the case sees only its own operation's lines.
    PlayerEntityRepository::Instance();
    ParcelaRepository::Instance();
    AnimalRepository::Instance();
    MisionRepository::Instance();
    // Drops the connection opened by the calls above, so that the operation under test has to open
    // the file again and meets the text written next.
    StoreTestAccess::ResetClassState();
    writeFile(storeFile(), "GameData: not a database\n");
    log_.clear();
  }
};

TEST_P(UnopenedStoreTest, WritesTheConnectionLineThenItsOwnAndYieldsTheNeutralResult) {
  GetParam().run();
  const std::vector<host::LogLine> lines = log_.lines();
  const std::vector<host::LogLine>& expected = GetParam().lines;
  // Stops here when the counts differ, because the loop uses one index for both lists.
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].level, expected[i].level) << i;
    // Compares only the beginning, since the expected text ends where the reason starts.
    EXPECT_TRUE(lines[i].text.starts_with(expected[i].text)) << i << ": " << lines[i].text;
  }
}

// The number of lines shows how far each operation gets. SavePlayer and SaveParcela announce
// themselves first and so write three lines. The get-or-create calls return a default and write no
// entry line, because no save follows a failed read. SaveAnimal lists no values, as those belong
// to a failed write. The empty lists are there to show that SaveParcelas and SaveAnimales open the
// store even with nothing to save.
INSTANTIATE_TEST_SUITE_P(
    Operations, UnopenedStoreTest,
    ::testing::Values(
        UnopenedCase{"GetPlayer", [] { EXPECT_FALSE(PlayerEntityRepository::Instance().GetPlayer(1)); }, kNoStore},
        UnopenedCase{"GetOrCreatePlayer",
                     [] { EXPECT_EQ(PlayerEntityRepository::Instance().GetOrCreatePlayer(), PlayerEntityRepository::NewPlayer()); },
                     kNoStore},
        UnopenedCase{"SavePlayer", [] { PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer()); },
                     afterEntryLine("Accedido a Player")},
        UnopenedCase{"SavePlayerCoins", [] { PlayerEntityRepository::Instance().SavePlayerCoins(5, 1); }, kNoStore},
        // The missing record is reported once more by the update itself.
        UnopenedCase{"addPiezasDes", [] { PlayerEntityRepository::Instance().addPiezasDes(1); },
                     {kConnectLine, kUnexpectedLine, kUnexpectedLine}},
        UnopenedCase{"DeletePlayer", [] { PlayerEntityRepository::Instance().DeletePlayer(1); }, kNoStore},
        UnopenedCase{"GetParcela", [] { EXPECT_FALSE(ParcelaRepository::Instance().GetParcela(CellPos{1, 1, 0})); }, kNoStore},
        UnopenedCase{"SaveParcela", [] { ParcelaRepository::Instance().SaveParcela(Parcela(CellPos{1, 1, 0})); },
                     afterEntryLine("Accedido a Parcenla")},
        UnopenedCase{"GetOrCreateParcela",
                     [] { EXPECT_EQ(ParcelaRepository::Instance().GetOrCreateParcela(CellPos{1, 1, 0}), Parcela(CellPos{1, 1, 0})); },
                     kNoStore},
        UnopenedCase{"GetAllParcelas", [] { EXPECT_TRUE(ParcelaRepository::Instance().GetAllParcelas().empty()); }, kNoStore},
        UnopenedCase{"PlantarSemilla", [] { ParcelaRepository::Instance().PlantarSemilla(CellPos{1, 1, 0}, Semilla(1, "Default")); },
                     kNoStore},
        UnopenedCase{"DeleteParcela", [] { ParcelaRepository::Instance().DeleteParcela(CellPos{1, 1, 0}); }, kNoStore},
        UnopenedCase{"SaveParcelasEmpty", [] { ParcelaRepository::Instance().SaveParcelas({}); }, kNoStore},
        UnopenedCase{"SaveParcelas", [] { ParcelaRepository::Instance().SaveParcelas({Parcela(CellPos{1, 1, 0})}); }, kNoStore},
        UnopenedCase{"DeleteAllParcelas", [] { ParcelaRepository::Instance().DeleteAllParcelas(); }, kNoStore},
        UnopenedCase{"GetAnimal", [] { EXPECT_FALSE(AnimalRepository::Instance().GetAnimal(CellPos{1, 1, 0})); }, kNoStore},
        UnopenedCase{"SaveAnimal", [] { AnimalRepository::Instance().SaveAnimal(Animal(CellPos{1, 1, 0}, 2)); }, kNoStore},
        UnopenedCase{"SaveAnimalesEmpty", [] { AnimalRepository::Instance().SaveAnimales({}); },
                     afterEntryLine("Accedido a Animal")},
        UnopenedCase{"GetOrCreateAnimal",
                     [] { EXPECT_EQ(AnimalRepository::Instance().GetOrCreateAnimal(CellPos{1, 1, 0}, 2), Animal(CellPos{1, 1, 0}, 2)); },
                     kNoStore},
        UnopenedCase{"GetAllAnimales", [] { EXPECT_TRUE(AnimalRepository::Instance().GetAllAnimales().empty()); }, kNoStore},
        UnopenedCase{"GetMision", [] { EXPECT_FALSE(MisionRepository::Instance().GetMision(1)); }, kNoStore},
        UnopenedCase{"SaveMision", [] { MisionRepository::Instance().SaveMision(Mision(1, "a", 1, 5, 10)); }, kNoStore},
        UnopenedCase{"GetAllMisiones", [] { EXPECT_TRUE(MisionRepository::Instance().GetAllMisiones().empty()); }, kNoStore},
        UnopenedCase{"GetMisionesEnProgreso", [] { EXPECT_TRUE(MisionRepository::Instance().GetMisionesEnProgreso().empty()); },
                     kNoStore},
        UnopenedCase{"ActualizarBloqueos", [] { MisionRepository::Instance().ActualizarBloqueos(3); }, kNoStore},
        UnopenedCase{"DeleteAllMisiones", [] { MisionRepository::Instance().DeleteAllMisiones(); }, kNoStore},
        UnopenedCase{"IncrementarProgresoMision", [] { MisionRepository::Instance().IncrementarProgresoMision(1, 1); }, kNoStore}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace store_test
