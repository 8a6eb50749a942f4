// A store file that is not a sound database: the game reports it, hands out neutral results
// and never writes into it or deletes it (only ResetDatabase deletes).
#include <gtest/gtest.h>

#include <filesystem>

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
  for (int i = 0; i < 400; ++i) many.emplace_back(CellPos{i, -i, 0});
  plots.SaveParcelas(many);
  PlayerEntityRepository::Instance().GetOrCreatePlayer();
  DBConnection::CloseStore();
  std::string bytes = readFile(folder / "GameData.db");
  return bytes.substr(0, bytes.size() / 2);
}

struct DamagedFile {
  const char* name;
  std::string (*make)(const fs::path& folder);
};

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamagedFile> {
 protected:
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
    EXPECT_EQ(*player, PlayerEntityRepository::NewPlayer());  // handed out, unsaved
    players.SavePlayer(*player);
    players.SavePlayerCoins(1000, 1);
    players.addPiezasDes(1);
    players.DeletePlayer(1);
    EXPECT_FALSE(plots.GetParcela(CellPos{1, 1, 0}).has_value());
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
    DBConnection::CloseStore();
  }

  std::string damaged_;
};

TEST_P(DamagedStoreTest, NoOperationChangesTheFile) {
  runEveryOperation();
  EXPECT_EQ(readFile(storeFile()), damaged_);
  EXPECT_FALSE(fs::exists(logFile()));
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error al conectar a la base de datos: "));
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error inesperado: "));
  EXPECT_TRUE(log_.hasPrefix(host::LogLevel::Error, "Error al reconectar la base de datos: "));
  // Nothing but store lines: every failure was absorbed and written.
  for (const std::string& line : errors()) EXPECT_TRUE(line.starts_with("Error ")) << line;
}

TEST_P(DamagedStoreTest, TheOpenFailureSaysWhy) {
  PlayerEntityRepository::Instance().GetPlayer(1);
  ASSERT_FALSE(errors().empty());
  const std::string line = errors()[0];
  EXPECT_TRUE(line.find("not a database") != std::string::npos || line.find("dañado") != std::string::npos ||
              line.find("malformed") != std::string::npos)
      << line;
}

TEST_P(DamagedStoreTest, OnlyResetDeletesItAndThenANewGameStarts) {
  auto& players = PlayerEntityRepository::Instance();
  players.ResetDatabase();
  EXPECT_TRUE(log_.has(host::LogLevel::Info, "Base de datos eliminada."));
  log_.clear();
  EXPECT_EQ(players.GetOrCreatePlayer(), PlayerEntityRepository::NewPlayer());
  EXPECT_TRUE(errors().empty());
  EXPECT_TRUE(log_.has(host::LogLevel::Info, "Accedido a Player"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    ::testing::Values(
        DamagedFile{"Garbage", [](const fs::path&) {
                      std::string bytes;
                      for (int i = 0; i < 9000; ++i) bytes.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
                      return bytes;
                    }},
        DamagedFile{"Text", [](const fs::path&) { return std::string("GameData: not a database\n"); }},
        DamagedFile{"Truncated", truncatedStore},
        DamagedFile{"HeaderOnly", [](const fs::path& folder) { return truncatedStore(folder).substr(0, 100); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace store_test
