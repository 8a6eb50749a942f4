// The farm's clock, its two hands, the two minigame waits and the camera controller with a
// finger dragging, together in one engine frame on the manual platform (recording renderer,
// 1/60 s steps at the farm's time scale of 60):
//   ClockFrame/steady       the frames between two saves. Target: under 5 us, no allocation.
//   ClockFrame/empty        the same engine frame with none of them (the engine's own share).
//   ClockFrame/quarterSave  a frame at a quarter-hour mark: the clock and both waits save to the
//                           store (the rules' save points; a store write, not frame work).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "shell/ControladorCamara.h"
#include "store/StoreTestAccess.h"
#include "support/CountingAllocator.h"
#include "world/Cooldown.h"
#include "world/Hora.h"
#include "world/MovimientoManecilla.h"

namespace {

namespace fs = std::filesystem;

struct ClockScene {
  explicit ClockScene(bool withClock) : dir(fs::temp_directory_path() / "granja-bench-clock") {
    fs::remove_all(dir);
    fs::create_directories(dir);
    host::setDataFolder(dir);
    host::log::setSink([](const host::LogLine&) {});
    host::EngineOptions options;
    options.settingsFile = dir / "settings.json";
    engine = std::make_unique<host::Engine>(platform, options);
    host::Scene& scene = engine->scene();
    host::GameObject& cam = scene.createObject("Camara");
    auto& camera = cam.addComponent<host::Camera>(7.5f);
    engine->setMainCamera(&camera);
    host::GameObject& hud = scene.createObject("HUD");
    hud.addComponent<host::Canvas>();
    if (withClock) {
      controller = &cam.addComponent<ControladorCamara>();
      controller->minX = -8, controller->maxX = 4, controller->minY = -4, controller->maxY = 3;
      controller->minZoom = 3, controller->maxZoom = 7.5f;
      host::GameObject& clock = hud.addChild("Reloj");
      hora = &clock.addComponent<Hora>();
      hora->clockText = host::Handle<host::Label>(clock.addComponent<host::Label>());
      for (HandType hand : {HandType::MinuteHand, HandType::HourHand}) {
        host::GameObject& o = clock.addChild("Aguja");
        o.addComponent<host::ImageWidget>();
        o.addComponent<MovimientoManecilla>().selectedHand = hand;
      }
      for (int tipo : {1, 2}) {
        host::GameObject& wait = scene.createObject("Espera");
        wait.addComponent<host::Canvas>(host::CanvasMode::World, host::SizeI{100, 40});
        host::GameObject& text = wait.addChild("Texto");
        text.addComponent<host::Label>();
        waits[tipo - 1] = &text.addComponent<Cooldown>();
        waits[tipo - 1]->tipo = tipo;
      }
    }
    host::Time::setScale(60);
    engine->runFrame();
    engine->runFrame();
  }
  ~ClockScene() {
    engine.reset();
    StoreTestAccess::ResetClassState();
    host::Time::setScale(1);
    host::setDataFolder({});
    host::log::setSink({});
    fs::remove_all(dir);
  }
  // Times in the middle of a quarter and of a minute of the waits: no save for hundreds of frames.
  void awayFromSaves() {
    if (!hora) return;
    hora->currentTimeInSeconds = 43200 + 60;
    for (Cooldown* w : waits) w->currentTimeInSeconds = 7200 - 90;
  }
  // Moves the finger a little each frame, back and forth, so the camera pans.
  void finger(long frame) {
    const float x = 640 + static_cast<float>(frame % 60 < 30 ? frame % 30 : 30 - frame % 30) * 4;
    if (frame % 600 == 0) platform.down(1, x, 360);
    else if (frame % 600 == 599) platform.up(1, x, 360);
    else platform.move(1, x, 360);
  }

  fs::path dir;
  host::ManualPlatform platform;
  std::unique_ptr<host::Engine> engine;
  ControladorCamara* controller = nullptr;
  Hora* hora = nullptr;
  Cooldown* waits[2] = {nullptr, nullptr};
};

void run(benchmark::State& state, bool withClock) {
  ClockScene s(withClock);
  long frame = 0;
  s.awayFromSaves();
  // A whole finger's life first, so that every buffer has grown to its size.
  for (; frame < 600; ++frame) {
    s.finger(frame);
    s.engine->runFrame();
  }
  s.awayFromSaves();
  testing_support::allocationCount = 0;
  const long first = frame;
  for (auto _ : state) {
    if (frame % 600 == 0) {
      state.PauseTiming();
      s.awayFromSaves();  // between two saves, every 600 frames
      state.ResumeTiming();
    }
    s.finger(frame++);
    testing_support::countingAllocations = true;
    s.engine->runFrame();
    testing_support::countingAllocations = false;
  }
  state.counters["allocationsPerFrame"] =
      benchmark::Counter(static_cast<double>(testing_support::allocationCount.load()) / static_cast<double>(frame - first));
#ifdef GRANJA_COUNTS_ALLOCATIONS
  if (testing_support::allocationCount.load() != 0) state.SkipWithError("the steady frame allocated");
#endif
}

void ClockFrameSteady(benchmark::State& state) { run(state, true); }
void ClockFrameEmpty(benchmark::State& state) { run(state, false); }

void ClockFrameQuarterSave(benchmark::State& state) {
  ClockScene s(true);
  for (auto _ : state) {
    state.PauseTiming();
    // An untimed frame inside minute 14 of the clock and 16 of the waits; the timed one enters
    // minute 15 of each.
    s.hora->currentTimeInSeconds = 43200 + 14 * 60 + 58.5;
    for (Cooldown* w : s.waits) w->currentTimeInSeconds = 16 * 60 + 1.5f;
    s.engine->runFrame();
    state.ResumeTiming();
    s.engine->runFrame();
  }
}

}  // namespace

BENCHMARK(ClockFrameSteady)->Name("ClockFrame/steady");
BENCHMARK(ClockFrameEmpty)->Name("ClockFrame/empty");
BENCHMARK(ClockFrameQuarterSave)->Name("ClockFrame/quarterSave")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
