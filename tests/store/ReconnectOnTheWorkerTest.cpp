// The reconnect after 31 animal saves runs on the store's worker: the save that makes it returns
// at once, the next store use waits for it, and its lines keep their place in the log. A failure
// on the worker is handled as it always was: its line, the counter back to 0, and the next use
// opens the store again with nothing lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <future>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/LogMerger.h"
#include "store/StoreFaults.h"

namespace store_test {
namespace {

using store::StoreFaults;

class ReconnectOnTheWorkerTest : public OpenStoreTest {
 protected:
  void SetUp() override {
    if (sqlite3_threadsafe() == 0) GTEST_SKIP() << "this SQLite has no threads, so no worker";
    OpenStoreTest::SetUp();
  }

  // The saves up to the one before the reconnect.
  void saveThirtyPens() {
    for (int i = 1; i <= 30; ++i) animals.SaveAnimal(Animal(CellPos{i, 0, 0}, 1));
  }

  // Keeps the worker busy until the returned promise is kept, so that what is handed to it
  // waits behind.
  std::promise<void> holdTheWorker() {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    store::LogMerger::Run([opened] { opened.wait(); });
    return gate;
  }

  AnimalRepository& animals = AnimalRepository::Instance();
};

TEST_F(ReconnectOnTheWorkerTest, TheSaveReturnsBeforeTheReconnectAndTheNextStoreUseWaitsForIt) {
  saveThirtyPens();
  std::promise<void> gate = holdTheWorker();
  animals.SaveAnimal(Animal(CellPos{31, 0, 0}, 1));
  // The frame went on: the worker has not reconnected yet, the count starts again already.
  EXPECT_EQ(infos(), std::vector<std::string>{"Compactando"});
  EXPECT_EQ(animals.GetCont(), 0);
  gate.set_value();
  // Its line is written before it reaches the store; the store step waits for the reconnect.
  animals.SaveAnimales({Animal(CellPos{32, 0, 0}, 2)});
  // No wait of the test's own: the save's return is the sign that the reconnect ended.
  EXPECT_EQ(infos(),
            (std::vector<std::string>{"Compactando", "Base de datos reconectada correctamente.", "Accedido a Animal"}));
  EXPECT_TRUE(errors().empty()) << errors().front();
  closeStore();
  RawStore file(storeFile());
  EXPECT_EQ(file.Count("Animal"), 32);
  EXPECT_EQ(file.IntegrityCheck(), "ok");
}

TEST_F(ReconnectOnTheWorkerTest, ReadsAfterTheHandOffSeeTheSavesBeforeIt) {
  saveThirtyPens();
  std::promise<void> gate = holdTheWorker();
  Animal last(CellPos{31, 0, 0}, 3);
  last.Edad = 4.5f;
  animals.SaveAnimal(last);
  gate.set_value();
  EXPECT_EQ(animals.GetAnimal(CellPos{31, 0, 0}), last);
  EXPECT_EQ(animals.GetAllAnimales().size(), 31u);
}

// A step of the reconnect that fails on the worker, and what is left of the store afterwards.
struct ReconnectFailure {
  const char* step;
  bool logKept;  // closing could not merge: the log holds saves and is replayed at the next open
};

void PrintTo(const ReconnectFailure& c, std::ostream* os) { *os << c.step; }

class FailedReconnectOnTheWorkerTest : public ReconnectOnTheWorkerTest,
                                       public ::testing::WithParamInterface<ReconnectFailure> {};

TEST_P(FailedReconnectOnTheWorkerTest, WritesItsLineAfterCompactandoAndTheNextUseOpensTheStoreWithEverySave) {
  saveThirtyPens();
  StoreFaults::FailNext(GetParam().step);
  animals.SaveAnimal(Animal(CellPos{31, 0, 0}, 1));
  EXPECT_EQ(animals.GetCont(), 0);  // back to 0 even though the reconnect failed
  DBConnection::WaitForReconnect();
  const std::vector<host::LogLine> lines = log_.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (host::LogLine{host::LogLevel::Info, "Compactando"}));
  EXPECT_EQ(lines[1].level, host::LogLevel::Error);
  EXPECT_TRUE(lines[1].text.starts_with("Error al reconectar la base de datos: ")) << lines[1].text;
  EXPECT_TRUE(lines[1].text.ends_with(std::string("fallo provocado en el paso ") + GetParam().step));
  EXPECT_FALSE(StoreTestAccess::IsStoreOpen());  // none until the next use
  EXPECT_EQ(std::filesystem::exists(logFile()), GetParam().logKept);
  log_.clear();
  animals.SaveAnimal(Animal(CellPos{32, 0, 0}, 1));
  EXPECT_EQ(infos().front().rfind("Base de datos conectada en: ", 0), 0u) << infos().front();
  EXPECT_EQ(animals.GetAllAnimales().size(), 32u);
  EXPECT_EQ(animals.GetCont(), 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedReconnectOnTheWorkerTest,
                         ::testing::Values(ReconnectFailure{"checkpoint", true}, ReconnectFailure{"open", false}),
                         [](const auto& info) { return std::string(info.param.step); });

}  // namespace
}  // namespace store_test
