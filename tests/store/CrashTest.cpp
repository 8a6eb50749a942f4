// A killed game loses nothing it reported saved: a child process saves in a loop and reports
// each finished save on a pipe; the parent kills it (SIGKILL) at varied moments, then reopens
// the store and checks the file is sound and every reported save is there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "StoreFixture.h"
#include "store/AnimalRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"

namespace store_test {
namespace {

constexpr int kGridSize = 20;
constexpr int kMaxSavesPerRound = 20000;  // a child that is never killed still stops

// One finished save, as the child reports it.
struct Report {
  char kind;  // 'C' coins, 'P' one plot, 'G' a whole grid, 'A' an animal
  std::int32_t value;
};

Parcela plotFor(int i) {
  Parcela p(CellPos{i, 1000, 0});
  p.SetSemillaPlantada(Semilla(i % 9 + 1, "Default"));
  p.Libre = false;
  return p;
}

std::vector<Parcela> gridAt(int phase) {
  std::vector<Parcela> grid;
  for (int k = 0; k < kGridSize; ++k) {
    Parcela p(CellPos{k, -1, 0});
    Semilla s(1, "Default");
    s.Fase = phase;
    p.SetSemillaPlantada(s);
    grid.push_back(p);
  }
  return grid;
}

[[noreturn]] void runChild(int out, int base) {
  static std::atomic<bool> failed{false};
  host::log::setSink([](const host::LogLine& line) {
    if (line.level == host::LogLevel::Error) failed = true;
  });
  auto report = [&](char kind, int value) {
    if (failed) _exit(3);  // a save that wrote an error line is not reported as done
    Report r{kind, value};
    if (write(out, &r, sizeof r) != static_cast<ssize_t>(sizeof r)) _exit(4);
  };
  auto& players = PlayerEntityRepository::Instance();
  auto& plots = ParcelaRepository::Instance();
  auto& animals = AnimalRepository::Instance();
  players.GetOrCreatePlayer();
  for (int i = 1; i <= kMaxSavesPerRound; ++i) {
    const int value = base + i;
    players.SavePlayerCoins(value, PlayerEntityRepository::DefaultPlayerId);
    report('C', value);
    plots.SaveParcela(plotFor(value));
    report('P', value);
    animals.SaveAnimal(Animal(CellPos{value, 0, 0}, value % 3 + 1));  // reconnects every 31
    report('A', value);
    if (i % 5 == 0) {
      plots.SaveParcelas(gridAt(value));
      report('G', value);
    }
  }
  _exit(0);
}

class CrashTest : public StoreTest {};

TEST_F(CrashTest, AKillAtAnyMomentLosesNoReportedSave) {
  std::mt19937 random(20240501);
  const int stopAfter[] = {1, 2, 7, 30, 31, 32, 61, 93, 150, 400, 3, 62, 124, 250, 17};
  int base = 0;
  for (int round = 0; round < static_cast<int>(std::size(stopAfter)); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    closeStore();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      runChild(fds[1], base);
    }
    close(fds[1]);

    std::vector<Report> reports;
    auto readReports = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      Report r;
      ssize_t n = read(fds[0], &r, sizeof r);
      if (n != static_cast<ssize_t>(sizeof r)) return false;
      reports.push_back(r);
      return true;
    };
    // Wait for the round's number of reports, then a random short while. The wait is for the
    // reports themselves: a loaded machine may hold the child back for seconds between two
    // saves, so only a stuck child (nothing for a whole minute) or one that ended ends it early.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (static_cast<int>(reports.size()) < stopAfter[round]) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !readReports(static_cast<int>(left.count()) + 1)) break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (readReports(0)) {
    }
    close(fds[0]);
    ASSERT_FALSE(reports.empty()) << "the child reported no save (exit status " << status << ")";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << WEXITSTATUS(status);

    {
      RawStore raw(storeFile());
      EXPECT_EQ(raw.IntegrityCheck(), "ok");
    }
    int lastCoins = 0;
    int lastGrid = 0;
    auto& plots = ParcelaRepository::Instance();
    auto& animals = AnimalRepository::Instance();
    for (const Report& r : reports) {
      switch (r.kind) {
        case 'C': lastCoins = r.value; break;
        case 'G': lastGrid = r.value; break;
        case 'P': EXPECT_EQ(plots.GetParcela(CellPos{r.value, 1000, 0}), plotFor(r.value)) << r.value; break;
        case 'A': EXPECT_TRUE(animals.GetAnimal(CellPos{r.value, 0, 0}).has_value()) << r.value; break;
      }
    }
    std::optional<Player> player = PlayerEntityRepository::Instance().GetPlayer(1);
    ASSERT_TRUE(player.has_value());
    EXPECT_GE(player->Monedas, lastCoins);
    EXPECT_LE(player->Monedas, reports.back().value + 1);
    // A grid is written in one transaction: all of it or none of it, never a mix.
    if (lastGrid > 0) {
      int phase = plots.GetParcela(CellPos{0, -1, 0})->GetSemillaPlantada()->Fase;
      EXPECT_GE(phase, lastGrid);
      for (int k = 1; k < kGridSize; ++k)
        EXPECT_EQ(plots.GetParcela(CellPos{k, -1, 0})->GetSemillaPlantada()->Fase, phase) << k;
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
    base = reports.back().value + 10;
  }
}

}  // namespace
}  // namespace store_test
