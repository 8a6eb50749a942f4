// The minigames' frames, on their own components (no drawing):
//   FishingFrame/twentyFish   one frame of a fishing round with 20 fish rising through the lanes
//                             and their zones, and a tap on one half of the screen judged in that
//                             frame. Target: < 20 us, no allocation.
//   MineFrame/hookOut         one frame of a mine level with the hook out and 20 pieces of gold,
//                             rock and dynamite on the level. Target: < 20 us, no allocation.
// Both count heap allocations per frame (they fail with an error when a frame allocates). The
// log is silenced so the figures are the game's, not the terminal's.
//
// Run: build/bench/bench_minigames
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/areas/BoxArea.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectLayout.h"
#include "minigames/fishing/Fish.h"
#include "minigames/fishing/FishMovement.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/Hitbox.h"
#include "minigames/fishing/InputManager.h"
#include "minigames/mine/GanchoMov.h"
#include "minigames/mine/ScoreMinaManager.h"
#include "minigames/mine/SumarScoreMina.h"
#include "store/PlayerEntityRepository.h"
#include "support/CountingAllocator.h"

namespace {

namespace fs = std::filesystem;

fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "granja-bench-minigames-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

struct Scene {
  fs::path folder = makeTempFolder();
  host::ManualPlatform platform;
  std::unique_ptr<host::Engine> engine;

  Scene() {
    host::log::setSink([](const host::LogLine&) {});
    host::setDataFolder(folder);
    engine = std::make_unique<host::Engine>(platform);
    engine->setMainCamera(&engine->scene().createObject("Camara").addComponent<host::Camera>(5.0f));
    PlayerEntityRepository::Instance().GetOrCreatePlayer();
  }
  ~Scene() {
    engine.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  host::Scene& scene() { return engine->scene(); }
};

// Runs `frame` in the timed loop, counting allocations; an allocating frame is an error.
template <class Frame>
void measure(benchmark::State& state, Frame&& frame) {
  for (int i = 0; i < 120; ++i) frame();  // grow every list once
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  long frames = 0;
  for (auto _ : state) {
    frame();
    ++frames;
  }
  testing_support::countingAllocations = false;
  const double perFrame = frames ? double(testing_support::allocationCount.load()) / double(frames) : 0;
  state.counters["allocs/frame"] = perFrame;
  if (std::getenv("GRANJA_BENCH_VERBOSE")) std::fprintf(stderr, "%ld frames, %ld allocations\n", frames, testing_support::allocationCount.load());
  // Below one in a hundred frames is the benchmark library's own bookkeeping, not the game's.
  if (GRANJA_COUNTS_ALLOCATIONS && perFrame > 0.01) state.SkipWithError("a steady frame allocates");
}

void FishingFrame(benchmark::State& state) {
  Scene s;
  host::Time::setScale(1);
  host::GameObject& round = s.scene().createObject("Ronda");
  host::GameObject& fish = round.addChild("Peces");
  host::GameObject& zones = round.addChild("Hitboxes");
  std::vector<host::Handle<Hitbox>> left, right;
  for (int lane = 0; lane < 2; ++lane) {
    for (int z = 0; z < 3; ++z) {
      host::GameObject& o = zones.addChild("Zona" + std::to_string(lane * 3 + z));
      o.setLocalPosition({lane == 0 ? -3.0f : 3.0f, (z - 1) * 0.5f, 0});
      o.addComponent<host::BoxArea>(2.0f, 0.5f);
      Hitbox& h = o.addComponent<Hitbox>();
      h.scoreValue = z == 1 ? 15 : 10;
      (lane == 0 ? left : right).push_back(host::Handle<Hitbox>(h));
    }
  }
  auto& manager = round.addComponent<GameManager>();
  manager.fishContainer = fish.ref();
  manager.leftHitbox = left[1]->object().ref();
  manager.rightHitbox = right[1]->object().ref();
  manager.Hitboxes = zones.ref();
  auto& input = round.addComponent<InputManager>();
  input.leftHitboxes = left;
  input.rightHitboxes = right;
  s.engine->runFrame();
  manager.spawnInterval = 1e9f;  // the benchmark places its own fish
  manager.requiredScore = 1 << 30;
  const host::Template fishTemplate("Pez", [](host::GameObject& f) {
    f.addComponent<Fish>();
    f.addComponent<FishMovement>().speed = 0.5f;
    f.addComponent<host::BoxArea>(0.6f, 0.9f);
  });
  std::vector<host::GameObject*> all;
  for (int i = 0; i < 20; ++i) {
    host::GameObject* f = s.scene().spawn(fishTemplate, {i % 2 ? 3.0f : -3.0f, -2.0f + 0.2f * float(i), 0}, 0, &fish);
    f->getComponent<Fish>()->isLeft = i % 2 == 0;
    f->getComponent<Fish>()->isRight = i % 2 == 1;
    all.push_back(f);
  }
  int n = 0;
  measure(state, [&] {
    // Fish that rose past the zones start again at the bottom; a tap on alternate halves,
    // judged in the frame it begins, catches nothing (their turn was spent) so the scene stays.
    for (host::GameObject* f : all) {
      if (f->position().y > 2.0f) f->setPosition({f->position().x, -2.0f, 0});
      f->getComponent<Fish>()->turnOrder = -1;
    }
    // A new finger each frame (one finger cannot tap 60 times a second): it goes down in this
    // frame and comes up in the next, as the finger before it does now.
    const float x = (n % 2) ? 1000.0f : 200.0f;
    ++n;
    s.platform.down(n, x, 360);
    s.engine->runFrame();
    s.platform.up(n, x, 360);
  });
}
BENCHMARK(FishingFrame)->Name("FishingFrame/twentyFish")->Unit(benchmark::kMicrosecond);

void MineFrame(benchmark::State& state) {
  Scene s;
  host::Time::setScale(60);
  host::GameObject& canvas = s.scene().createObject("Pantalla");
  canvas.addComponent<host::Canvas>();
  host::GameObject& mine = canvas.addChild("MinijuegoMina");
  mine.addComponent<host::RectLayout>().fillParent();
  mine.addComponent<ScoreMinaManager>();
  host::GameObject& level = mine.addChild("NivelMina");
  level.addComponent<host::RectLayout>().fillParent();
  host::GameObject& rope = level.addChild("Cuerda");
  rope.addComponent<host::RectLayout>().place({0.5f, 0.5f}, {0.5f, 1}, {0, 230}, {4, 0});
  host::GameObject& hookObject = level.addChild("Gancho");
  hookObject.addComponent<host::RectLayout>().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {40, 48});
  hookObject.addComponent<host::BoxArea>(30.0f, 30.0f);
  auto& hook = hookObject.addComponent<GanchoMov>();
  hook.rope = rope.ref();
  hook.hookSpeed = 0.01f;  // out, and crawling: it never reaches anything
  hook.maxXDistance = hook.maxYDistance = 1e9f;
  for (int i = 0; i < 20; ++i) {
    host::GameObject& piece = level.addChild("Pieza" + std::to_string(i));
    piece.addComponent<host::RectLayout>().place({0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {-500.0f + 50.0f * float(i), -100.0f - 10.0f * float(i % 5)}, {40, 30});
    piece.setTag(i % 4 == 3 ? "tnt" : "Gold");
    piece.addComponent<host::BoxArea>(40.0f, 30.0f);
    if (i % 4 != 3) piece.addComponent<SumarScoreMina>();
  }
  s.engine->runFrame();
  hook.currentAngle = 200;
  hook.rotationSpeed = 0;
  hook.Extender();
  measure(state, [&] { s.engine->runFrame(); });
}
BENCHMARK(MineFrame)->Name("MineFrame/hookOut")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
