// The costs of the missions, the daily streak's neighbours and the world events on the farm:
//   MissionsMenu/show        showing the missions screen of the real farm with every mission
//                            listed (a level-18 player, two missions completed): the level read,
//                            the loading with its unlocking pass, and the list built with its
//                            entries. Target: < 2 ms.
//   Missions/harvestProgress IncrementarProgresoMision(1, 1) as a harvest calls it, with the HUD
//                            mark listening. Target: < 50 us.
//   RandomEvents/idleStep    the scheduler's frame step during a pause, with the heap
//                            allocations it makes (0 expected). Target: < 1 us.
//   FarmFrame/rain           one frame of the full farm (143 plots planted, signs, the HUD) at
//                            1280x720 with the software renderer, the rain at its heaviest (all
//                            its drops falling and its veil). Target: < 8 ms.
//   FarmFrame/noEvent        the same frame without an event, as the baseline.
//   FarmFrame/unchangedCheck the engine's test of whether that frame (no event) must be drawn,
//                            when it is the one on screen: the whole list compared, texts
//                            included (host::FrameChanges). What an idle frame pays instead of
//                            FarmFrame/noEvent's drawing; with the heap allocations (0 expected).
//   FarmFrame/changedCheck   the same when its last command differs from the frame on screen:
//                            the whole list compared, then kept as the new frame on screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/audio/SilentMixer.h"
#include "host/backend/SdlRenderer.h"
#include "host/core/Calendar.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/render/FrameChanges.h"
#include "layout/Scenes.h"
#include "store/DBConnection.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/CountingAllocator.h"
#include "support/DrawingPlatform.h"
#include "support/LayoutFarm.h"
#include "support/layout/FullFarm.h"
#include "world/RandomEvents.h"

namespace {

namespace fs = std::filesystem;

using bench_support::DrawingPlatform;

fs::path scratchFolder(const char* name) { return bench_support::scratchFolder("missions", name); }

// A farm played for a while: the full farm without fertilizer (crops in turn, every phase, some
// thirsty, some withered), today's reward claimed, the player at level 18 with the mission set
// made and missions 1 and 4 completed.
void storeAPlayedFarm(const fs::path& data) {
  host::setDataFolder(data);
  PlayerEntityRepository& players = PlayerEntityRepository::Instance();
  (void)players.GetOrCreatePlayer();
  players.SavePlayerLevel(18, 1);
  players.SaveStreak(host::Calendar().today().format(), 1, 1);
  testing_support::storeFullFarm({.withered = true, .fertilized = false});
  StoreTestAccess::ResetClassState();
  host::setDataFolder({});
}

// The farm of a played save, started (ten frames in); `platform` draws or not.
struct Farm : bench_support::LayoutFarm {
  Farm(host::Platform& platform, const fs::path& data) : LayoutFarm(platform, data, 10) {}
};

void MissionsMenuShow(benchmark::State& state) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("menu");
  storeAPlayedFarm(dir);
  DrawingPlatform platform;
  {
    Farm farm(platform, dir);
    host::GameObject* menu = farm.engine->findObject("PantallaMisiones");
    menu->setActive(true);  // made the set
    MisionRepository::Instance().IncrementarProgresoMision(1, 10);
    MisionRepository::Instance().CompletarProgresoMision(1);
    MisionRepository::Instance().IncrementarProgresoMision(4, 5);
    MisionRepository::Instance().CompletarProgresoMision(4);
    menu->setActive(false);
    farm.engine->runFrame();
    std::size_t entries = 0;
    for (auto _ : state) {
      menu->setActive(true);  // the show: level, loading, list
      state.PauseTiming();
      entries = 0;
      const host::GameObject* list = farm.engine->findObject("ListaMisiones");
      for (std::size_t i = 0; i < list->childCount(); ++i) entries += list->child(i).isDestroying() ? 0 : 1;
      menu->setActive(false);
      farm.engine->runFrame();  // the old entries go at the end of a frame
      state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(entries);
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}
BENCHMARK(MissionsMenuShow)->Name("MissionsMenu/show")->Unit(benchmark::kMillisecond);

void HarvestProgress(benchmark::State& state) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("progress");
  storeAPlayedFarm(dir);
  DrawingPlatform platform;
  {
    Farm farm(platform, dir);
    farm.engine->findObject("PantallaMisiones")->setActive(true);  // the set exists
    MisionRepository& missions = MisionRepository::Instance();
    for (auto _ : state) missions.IncrementarProgresoMision(1, 1);
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}
BENCHMARK(HarvestProgress)->Name("Missions/harvestProgress")->Unit(benchmark::kMicrosecond);

void SchedulerIdleStep(benchmark::State& state) {
  host::ManualPlatform platform;
  host::Engine engine(platform);
  host::GameObject& events = engine.scene().createObject("Eventos");
  RandomEvents& scheduler = events.addComponent<RandomEvents>();
  scheduler.intervaloMin = scheduler.intervaloMax = 1e9f;  // a pause that outlasts the run
  host::GameObject& rain = events.addChild("Evento");
  rain.setActive(false);
  scheduler.eventos.push_back(rain.ref());
  engine.runFrame();  // started: the first pause begins
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  for (auto _ : state) {
    scheduler.PasoFrame(1.0f / 60);
    benchmark::DoNotOptimize(scheduler.restante());
  }
  testing_support::countingAllocations = false;
  state.counters["allocations"] = static_cast<double>(testing_support::allocationCount.load());
  if (scheduler.fase() != RandomEvents::Fase::Pausa) state.SkipWithError("the pause ended during the run");
}
BENCHMARK(SchedulerIdleStep)->Name("RandomEvents/idleStep")->Unit(benchmark::kNanosecond);

// A played farm in a scratch folder of its own, drawn in software, handed to `run`; the log
// stays quiet and the folder is removed afterwards.
template <class Run>
void onAPlayedFarm(benchmark::State& state, const char* folder, Run&& run) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder(folder);
  storeAPlayedFarm(dir);
  DrawingPlatform platform;
  if (!platform.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    Farm farm(platform, dir);
    run(farm, platform);
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}

void FarmFrame(benchmark::State& state, bool raining) {
  onAPlayedFarm(state, raining ? "rain" : "plain", [&](Farm& farm, DrawingPlatform&) {
    // The event on its own, for as long as the run lasts.
    farm.engine->findObject("EventosMundo")->getComponent<RandomEvents>()->setEnabled(false);
    host::GameObject* rain = farm.engine->findObject("EventoLluvia");
    std::size_t commands = 0;
    for (auto _ : state) {
      if (raining && !rain->activeSelf()) rain->setActive(true);
      farm.engine->runFrame();
      commands = farm.engine->lastDrawList().size();
    }
    state.counters["drawCommands"] = static_cast<double>(commands);
  });
}
BENCHMARK_CAPTURE(FarmFrame, rain, true)->Name("FarmFrame/rain")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FarmFrame, noEvent, false)->Name("FarmFrame/noEvent")->Unit(benchmark::kMillisecond);

void FarmFrameCheck(benchmark::State& state, bool changed) {
  onAPlayedFarm(state, changed ? "changed" : "unchanged", [&](Farm& farm, DrawingPlatform& platform) {
    farm.engine->findObject("EventosMundo")->getComponent<RandomEvents>()->setEnabled(false);
    farm.engine->runFrame();
    // The frame as built, and a copy whose last command moved by a pixel; their texts are the
    // labels' own, which stay as they are while nothing runs.
    const host::DrawList shown = farm.engine->lastDrawList();
    host::DrawList moved;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      host::DrawCommand c = shown.commands()[i];
      if (i + 1 == shown.size()) c.dst.x += 1;
      moved.push(c);
    }
    const host::Color clear = farm.engine->clearColor();
    const host::SizeI screen = platform.renderer().outputSize();
    host::FrameChanges changes;
    changes.mustDraw(shown, clear, screen, 0);
    std::size_t drawn = 0;
    std::size_t i = 0;
    testing_support::allocationCount = 0;
    testing_support::countingAllocations = true;
    for (auto _ : state) {
      const host::DrawList& next = changed && (++i & 1) ? moved : shown;
      drawn += changes.mustDraw(next, clear, screen, 0) ? 1 : 0;
    }
    testing_support::countingAllocations = false;
    state.counters["drawCommands"] = static_cast<double>(shown.size());
    state.counters["allocations"] = static_cast<double>(testing_support::allocationCount.load());
    if ((drawn == 0) == changed) state.SkipWithError("the check did not answer as the frames differ");
  });
}
BENCHMARK_CAPTURE(FarmFrameCheck, unchanged, false)->Name("FarmFrame/unchangedCheck")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FarmFrameCheck, changed, true)->Name("FarmFrame/changedCheck")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
