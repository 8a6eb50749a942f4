// The costs of land, water and upgrades:
//   Land/farmFrameUnderConstruction  one frame of the real farm's logic, nothing drawn, with
//                          three blocks under construction counting down. Target: < 150 us.
//   Well/frameWaiting      the well's frame step while it waits to fill, off its 100-second save mark.
//                          Target: < 1 us, no allocation.
//   Well/frameOnSaveMark   the one frame in a hundred (at the farm's scale) on which the mark
//                          falls: the waiting time is saved to the store.
//   FarmFrame/landWellUpgrades  one frame of the real farm at 1280x720 with the software
//                          renderer: every other plot planted, three blocks under construction
//                          with their countdown labels, the well waiting and the upgrades screen
//                          open over it all. Target: < 8 ms.
// The log is silenced (a no-op sink) so the figures are the game's, not the terminal's.
//
// Run: build/bench/bench_land --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "farm/ParcelaMap.h"
#include "farm/SumarAgua.h"
#include "farm/TilemapGroupCreator.h"
#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/audio/SilentMixer.h"
#include "host/backend/SdlRenderer.h"
#include "host/camera/Camera.h"
#include "host/core/Calendar.h"
#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "layout/Scenes.h"
#include "layout/content/CropCatalogue.h"
#include "layout/content/FarmGround.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/DrawingPlatform.h"
#include "support/LayoutFarm.h"

// --- counting allocations ------------------------------------------------------------------------

namespace {
std::atomic<long> gAllocations{0};
}

[[gnu::noinline]] void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

namespace fs = std::filesystem;

fs::path scratchFolder(const char* name) { return bench_support::scratchFolder("land", name); }

void endGame(const fs::path& dir) {
  host::ProcessState::reset();  // store, flags, time scale, data folder and log sink as at start
  fs::remove_all(dir.parent_path());
}

// A small scene with an engine on the manual platform (no touches) and a fresh store.
struct SmallScene {
  fs::path dir;
  host::ManualPlatform platform;
  std::unique_ptr<host::Engine> engine;

  explicit SmallScene(const char* name) : dir(scratchFolder(name)) {
    host::log::setSink([](const host::LogLine&) {});
    host::setDataFolder(dir);
    host::EngineOptions options;
    options.settingsFile = dir / "settings.json";
    engine = std::make_unique<host::Engine>(platform, options);
    engine->setMainCamera(&engine->scene().createObject("Camara").addComponent<host::Camera>(7.5f));
  }
  ~SmallScene() {
    engine.reset();
    endGame(dir);
  }
};

// A well that has just been used (by a player: without one the well stays ready, and its step
// returns at once).
SumarAgua& usedWell(SmallScene& s) {
  PlayerEntityRepository::Instance().SavePlayer(PlayerEntityRepository::NewPlayer());
  host::GameObject& o = s.engine->scene().createObject("Pozo");
  o.addChild(SumarAgua::kIndicador);
  auto& well = o.addComponent<SumarAgua>();
  s.engine->runFrame();
  well.sumar();
  return well;
}

void WellFrameWaiting(benchmark::State& state) {
  SmallScene s("well");
  SumarAgua& well = usedWell(s);
  if (well.able) {
    state.SkipWithError("the well was not used: it is not waiting");
    return;
  }
  const long before = gAllocations.load();
  for (auto _ : state) {
    well.PasoFrame(1.0f);  // one frame at the farm's scale
    // Kept off the save mark and short of the end of the wait (two compares).
    if (well.Dbcountupdater >= 99) well.Dbcountupdater = 0;
    if (well.timewait >= 990) well.timewait = 1;
  }
  state.counters["allocations"] = static_cast<double>(gAllocations.load() - before);
  if (well.able) state.SkipWithError("the well filled during the run");
}
BENCHMARK(WellFrameWaiting)->Name("Well/frameWaiting")->Unit(benchmark::kNanosecond);

void WellFrameOnSaveMark(benchmark::State& state) {
  SmallScene s("wellsave");
  SumarAgua& well = usedWell(s);
  // Two waiting times in turn: SQLite skips a write whose row bytes did not change.
  float at = 500;
  for (auto _ : state) {
    well.Dbcountupdater = 99.5f;
    well.timewait = at;
    at = at == 500 ? 600 : 500;
    well.PasoFrame(1.0f);
  }
  if (well.able) state.SkipWithError("the well filled during the run");
}
BENCHMARK(WellFrameOnSaveMark)->Name("Well/frameOnSaveMark")->Unit(benchmark::kMicrosecond);

// --- a frame of the real farm ----------------------------------------------------------------

using bench_support::DrawingPlatform;

// Three blocks under construction (for a long while), every other plot of the farmland and of
// the land around it planted.
void storeABusyFarm(const fs::path& data) {
  host::setDataFolder(data);
  (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // Today's reward claimed: the daily streak's screen would otherwise cover the farm (and hold
  // the well's tap back) in the frame measured.
  PlayerEntityRepository::Instance().SaveStreak(host::Calendar().today().format(), 1, 1);
  const auto crops = layout::farm::cropCatalogue();
  const int building[][2] = {{0, -2}, {-4, 0}, {-2, 2}};
  std::vector<Parcela> plots;
  int n = 0;
  for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x) {
    for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y, ++n) {
      Parcela p(CellPos{x, y, 0});
      bool underConstruction = false;
      for (const auto& b : building)
        underConstruction |= x >= b[0] && x <= b[0] + 1 && y >= b[1] && y <= b[1] + 1;
      if (underConstruction) {
        p.Desbloqueado = false;
        p.Construyendo = true;
        p.TiempoDesbloqueo = 6e5f;  // within the save's limit of a week of game time
      } else if (layout::farm::inBuyableBlock(x, y) && n % 2 == 0) {
        const layout::farm::CropContent& crop = crops[static_cast<std::size_t>(n / 2) % crops.size()];
        p.Libre = false;
        Semilla s(crop.id, "Default");
        s.Fase = 1 + n % crop.numFases;
        p.SetSemillaPlantada(s);
      } else {
        p.Desbloqueado = layout::farm::inBuyableBlock(x, y);
      }
      plots.push_back(std::move(p));
    }
  }
  ParcelaRepository::Instance().SaveParcelas(plots);
  StoreTestAccess::ResetClassState();
  host::setDataFolder({});
}

void FarmFrameLandWellUpgrades(benchmark::State& state) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("frame");
  storeABusyFarm(dir);
  DrawingPlatform platform;
  if (!platform.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    bench_support::LayoutFarm farm(platform, dir);
    host::Engine& engine = *farm.engine;
    for (int i = 0; i < 10; ++i) engine.runFrame();
    engine.press("Pozo");
    engine.runFrame();
    engine.press("BotonTienda");
    for (int i = 0; i < 10; ++i) engine.runFrame();
    std::size_t labels = 0;
    for (std::size_t i = 0, n = engine.findObject("MapaParcelas")->childCount(); i < n; ++i)
      labels += engine.findObject("MapaParcelas")->child(i).name() == "CuentaAtras" ? 1 : 0;
    const bool ready = labels == 3 && engine.isShown("Tienda").value_or(false) &&
                       !engine.isShown("AguaAble").value_or(true);
    if (!ready) {
      state.SkipWithError("the scene is not as described (labels, upgrades screen, waiting well)");
      return;
    }
    std::size_t commands = 0;
    for (auto _ : state) {
      engine.runFrame();
      commands = engine.lastDrawList().size();
    }
    state.counters["drawCommands"] = static_cast<double>(commands);
    state.counters["countdownLabels"] = static_cast<double>(labels);
  }
  endGame(dir);
}
BENCHMARK(FarmFrameLandWellUpgrades)->Name("FarmFrame/landWellUpgrades")->Unit(benchmark::kMillisecond);

// The same farm's logic alone, nothing drawn: the three blocks counting down their
// construction (the farm controller's countdowns, the land controller, the labels) with the rest.
void LandUnderConstruction(benchmark::State& state) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("building");
  storeABusyFarm(dir);
  host::ManualPlatform platform;
  {
    bench_support::LayoutFarm farm(platform, dir, 10);
    host::Engine& engine = *farm.engine;
    std::size_t labels = 0;
    for (std::size_t i = 0, n = engine.findObject("MapaParcelas")->childCount(); i < n; ++i)
      labels += engine.findObject("MapaParcelas")->child(i).name() == "CuentaAtras" ? 1 : 0;
    if (labels != 3) {
      state.SkipWithError("expected three blocks under construction with their labels");
      return;
    }
    for (auto _ : state) engine.runFrame();
    state.counters["countdownLabels"] = static_cast<double>(labels);
  }
  endGame(dir);
}
BENCHMARK(LandUnderConstruction)->Name("Land/farmFrameUnderConstruction")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
