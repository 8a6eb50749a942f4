// What keeping saves safe costs, on a big save (about 45 MB, as a long-played farm with many
// records can grow to):
//   - the reconnect SaveAnimal makes after 31 saves: close, delete the log, open again, now
//     without SQLite's whole-file quick check, beside the quick check it no longer repeats;
//     the frame's share of it (the hand-off to the store's worker) and the worker's whole work;
//   - one sync of a 4 KB page on this disk, the unit the figures above depend on;
//   - the start's share of the previous save's copy, before and now;
//   - one harvest's writes (coins, experience, level, plot, mission) in one SaveScope beside
//     the same five writes committed one by one, as before the scope.
// The log is silenced (a no-op sink).
//
// Run: build/bench/bench_saves   (see docs/store.md)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "store/AnimalRepository.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/LogMerger.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/PreviousSave.h"
#include "store/SaveScope.h"
#include "store/StoreHandle.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kPlayer = PlayerEntityRepository::DefaultPlayerId;

// The big save, made once: 5000 records of about 5 KB besides the player and a mission.
struct BigSave {
  fs::path folder;
  BigSave() {
    std::string pattern = (fs::temp_directory_path() / "granja-bench-saves-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    host::log::setSink([](const host::LogLine&) {});
    host::setDataFolder(folder);
    auto& players = PlayerEntityRepository::Instance();
    players.SavePlayer(PlayerEntityRepository::NewPlayer());
    MisionRepository::Instance().SaveMision(Mision(1, "Cosecha 10 veces", 1, 10, 100));
    std::vector<Parcela> plots;
    for (int i = 0; i < 5000; ++i) {
      Parcela p(CellPos{i, 5000, 0});
      p.SetSemillaPlantada(Semilla(1, std::string(5000, 'a' + i % 26)));
      plots.push_back(std::move(p));
    }
    ParcelaRepository::Instance().SaveParcelas(plots);
    DBConnection::CloseStore();
  }
  ~BigSave() {
    DBConnection::CloseStore();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};
BigSave& bigSave() {
  static BigSave save;
  return save;
}

// The farm's own records beside the big ones: 143 growing plots and 12 pens.
std::vector<Parcela> growingPlots(float grown) {
  std::vector<Parcela> plots;
  for (int x = -7; x <= 3; ++x)
    for (int y = -6; y <= 6; ++y) {
      Parcela p(CellPos{x, y, 0});
      p.Libre = false;
      Semilla seed(1 + (x + y + 13) % 6, "Default");
      seed.TiempoPasado = grown + static_cast<float>(x * 13 + y);
      p.SetSemillaPlantada(seed);
      plots.push_back(std::move(p));
    }
  return plots;
}

Animal pen(int i, float age) {
  Animal a(CellPos{20 + i, 0, 0}, 1);
  a.Edad = age;
  return a;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What play writes between two reconnects: 30 growth saves of the 143 plots, each with its
// pens' save, up to the 30th animal save since the last reconnect, with the store's worker
// done merging between two of them (as in the 100 frames between two growth saves). Returns
// the slowest of those saves.
double playUntilTheReconnect(int& round) {
  auto& animals = AnimalRepository::Instance();
  double slowest = 0;
  for (int save = 0; save < 30; ++save) {
    const std::vector<Parcela> plots = growingPlots(100.0f * static_cast<float>(++round));
    const auto start = std::chrono::steady_clock::now();
    ParcelaRepository::Instance().SaveParcelas(plots);
    animals.SaveAnimal(pen(save % 12, static_cast<float>(round)));
    slowest = std::max(slowest, secondsSince(start));
    // The hundred frames until the next growth save, in which the store's worker merges the log.
    store::LogMerger::WaitUntilIdle();
  }
  return slowest;
}

// The frame that makes the 31st animal save: its write, "Compactando" and the hand-off of the
// reconnect (close, which merges the log; delete the log; open) to the store's worker. Only
// that save is timed; the worker's whole reconnect, from the hand-off until a store use could
// go on (what a save made at once would wait), is the counter reconnectOnWorker_ms (mean) and
// reconnectOnWorkerMax_ms.
void BM_ReconnectAfterPlay(benchmark::State& state) {
  bigSave();
  auto& animals = AnimalRepository::Instance();
  int round = 0;
  playUntilTheReconnect(round);
  animals.SaveAnimal(pen(0, 0));  // the counter starts from a reconnect
  std::int64_t logBytes = 0;
  double slowestOther = 0;
  double reconnectSeconds = 0;
  double slowestReconnect = 0;
  for (auto _ : state) {
    slowestOther = std::max(slowestOther, playUntilTheReconnect(round));
    std::error_code ec;
    logBytes += static_cast<std::int64_t>(fs::file_size(DBConnection::LogFilePath(), ec));
    const auto start = std::chrono::steady_clock::now();
    animals.SaveAnimal(pen(0, static_cast<float>(round)));
    state.SetIterationTime(secondsSince(start));
    DBConnection::WaitForReconnect();
    const double onWorker = secondsSince(start);
    reconnectSeconds += onWorker;
    slowestReconnect = std::max(slowestReconnect, onWorker);
    // The frames until the next save: the worker also starts the new connection's log.
    store::LogMerger::WaitUntilIdle();
  }
  state.counters["reconnectOnWorker_ms"] = reconnectSeconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["reconnectOnWorkerMax_ms"] = slowestReconnect * 1e3;
  // The log's size before the reconnect, and the slowest growth save with its pen's save.
  state.counters["logKB"] = static_cast<double>(logBytes) / 1e3 / static_cast<double>(state.iterations());
  state.counters["slowestGrowthSave_ms"] = slowestOther * 1e3;
  state.counters["MB"] = static_cast<double>(fs::file_size(bigSave().folder / "GameData.db")) / 1e6;
}
BENCHMARK(BM_ReconnectAfterPlay)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

// What one sync of a 4 KB page costs on this disk now: the unit every store figure above
// depends on (a merge is two syncs), which varies tenfold with the machine's other work. One
// page written over in a file beside the save, then fdatasync; median and slowest in ms.
void BM_SyncOfAPage(benchmark::State& state) {
  const fs::path file = bigSave().folder / "sync-probe";
  const int fd = open(file.c_str(), O_CREAT | O_RDWR, 0600);
  if (fd < 0) {
    state.SkipWithError("cannot make the probe file");
    return;
  }
  std::vector<double> times;
  std::vector<char> page(4096, 'x');
  for (auto _ : state) {
    page[0] = static_cast<char>(times.size());
    const auto start = std::chrono::steady_clock::now();
    if (pwrite(fd, page.data(), page.size(), 0) != static_cast<ssize_t>(page.size()) || fdatasync(fd) != 0) {
      state.SkipWithError("the probe write failed");
      break;
    }
    const double took = secondsSince(start);
    state.SetIterationTime(took);
    times.push_back(took);
  }
  close(fd);
  fs::remove(file);
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2] * 1e3;
  state.counters["max_ms"] = times.back() * 1e3;
}
BENCHMARK(BM_SyncOfAPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

// The start's share of keeping the previous save: before, the whole copy (VACUUM INTO) ran
// before the first frame; now the start only brings the file up to date and hands the copy
// to the store's worker.
void BM_PreviousSaveCopyAtStart(benchmark::State& state, bool inBackground) {
  bigSave();
  for (auto _ : state) {
    if (inBackground) {
      store::PreviousSave::KeepInBackground();
    } else if (!store::PreviousSave::Keep().empty()) {
      state.SkipWithError("the copy failed");
      return;
    }
    state.PauseTiming();
    store::PreviousSave::WaitForCopy();
    state.ResumeTiming();
  }
}
// A fixed count of starts: on the worker the timed share is a fraction of a millisecond while
// each copy it waits for untimed takes about 0.4 s, and the library's own count (enough timed
// work for half a second) would wait for thousands of copies.
BENCHMARK_CAPTURE(BM_PreviousSaveCopyAtStart, beforeTheFirstFrame, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_PreviousSaveCopyAtStart, onTheWorker, true)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_QuickCheckOfABigSave(benchmark::State& state) {
  bigSave();
  DBConnection::CloseStore();
  auto handle = store::StoreHandle::Open(store::ParseConnectionText(DBConnection::ConnectionText()));
  for (auto _ : state) benchmark::DoNotOptimize(handle->QuickCheck());
  handle->Close();
}
BENCHMARK(BM_QuickCheckOfABigSave)->Unit(benchmark::kMillisecond);

// A harvest's five writes.
void harvestWrites(int i) {
  auto& players = PlayerEntityRepository::Instance();
  players.SavePlayerCoins(500 + i % 100, kPlayer);
  players.SavePlayerExperience(i % 100, kPlayer);
  players.SavePlayerLevel(1 + i % 2, kPlayer);
  Parcela plot(CellPos{i % 5000, 5000, 0});
  plot.Libre = true;
  ParcelaRepository::Instance().SaveParcela(plot);
  MisionRepository::Instance().IncrementarProgresoMision(1, 1);
}

void BM_HarvestWritesOneByOne(benchmark::State& state) {
  bigSave();
  int i = 0;
  for (auto _ : state) harvestWrites(++i);
}
BENCHMARK(BM_HarvestWritesOneByOne)->Unit(benchmark::kMicrosecond);

void BM_HarvestWritesInOneScope(benchmark::State& state) {
  bigSave();
  int i = 0;
  for (auto _ : state) {
    store::SaveScope harvest;
    harvestWrites(++i);
  }
}
BENCHMARK(BM_HarvestWritesInOneScope)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
