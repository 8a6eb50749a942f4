// The pens' costs:
//   PensFrameStep/12occupied   the pens controller's frame step with 12 occupied pens growing
//                              and no tap (the periodic save held off). Target: < 10 us, no
//                              allocation.
//   Wandering/12animals        one engine frame of a scene holding 12 animals walking in their
//                              pens at the farm's pace (a step tried every 240 game seconds,
//                              each 90 game seconds long, at time scale 60), nothing else but
//                              the camera. Target: < 20 us, no allocation once walking.
//   PeriodicSave/12animals     the growth save of 12 pens: one batch, one transaction. Target:
//                              < 2 ms.
// Allocations are counted per frame (allocs/frame). The log is silenced.
//
// Run: build/bench/bench_animals --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "animals/AnimalBehavior.h"
#include "animals/AnimalsControler.h"
#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "progression/PlayerBootstrap.h"
#include "store/AnimalRepository.h"
#include "store/DBConnection.h"
#include "support/CountingAllocator.h"

namespace {

namespace fs = std::filesystem;

fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "granja-bench-animals-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

host::SpritePtr picture(const std::string& name) { return host::makeSprite(name, 1, {0, 0, 32, 32}, 32); }

// Twelve 2 x 2 pens in a row, each with its animal, its sign and the two walking clips; the
// pens controller over them with a three-animal catalogue.
struct PensScene {
  fs::path folder = makeTempFolder();
  host::ManualPlatform platform;
  std::unique_ptr<host::Engine> engine;
  AnimalsControler* pens = nullptr;
  std::vector<AnimalBehavior*> animals;

  explicit PensScene(bool withController) {
    host::log::setSink([](const host::LogLine&) {});
    host::setDataFolder(folder);
    host::EngineOptions options;
    options.settingsFile = folder / "settings.json";
    engine = std::make_unique<host::Engine>(platform, options);
    host::Time::setScale(60);
    host::Scene& s = engine->scene();
    s.createObject("Arranque").addComponent<PlayerBootstrap>();
    engine->setMainCamera(&s.createObject("Camara").addComponent<host::Camera>(10.0f));
    auto walk = std::make_shared<host::AnimatorController>("Andar");
    std::vector<host::SpritePtr> steps;
    for (int i = 0; i < 6; ++i) steps.push_back(picture("paso" + std::to_string(i % 2)));
    walk->addState(AnimalBehavior::kWalkUpRight, host::share(host::AnimationClip::spriteFrames("A", steps, 4.0f / 60, false)));
    walk->addState(AnimalBehavior::kWalkDownLeft, host::share(host::AnimationClip::spriteFrames("B", steps, 4.0f / 60, false)));
    host::GameObject& root = s.createObject("Granja");
    host::Tilemap& layer = root.addChild("Animales").addComponent<host::Tilemap>();
    host::GameObject& group = root.addChild("Corrales");
    const host::Tile ground = picture("corral");
    for (int i = 0; i < 12; ++i) {
      const int x = i * 3;
      const std::vector<CellPos> cells = {{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, 0}, {x, 1, 0}};
      for (const CellPos& c : cells) layer.setTile({c.x, c.y, c.z}, ground);
      host::GameObject& o = group.addChild("Corral" + std::to_string(i));
      o.addComponent<host::SpriteRenderer>();
      o.addComponent<host::Animator>(walk);
      AnimalBehavior& b = o.addComponent<AnimalBehavior>();
      b.tilemap = host::Handle<host::Tilemap>(layer);
      b.ValidTiles = cells;
      b.moveInterval = 240;
      b.moveSpeed = 10.0f / 90;
      o.addChild("stateSign").addComponent<host::SpriteRenderer>();
      o.findChild("stateSign")->setActive(false);
      animals.push_back(&b);
      if (withController) {
        Animal a(cells.front(), 1 + i % 3);
        a.faseCrecimiento = i % 3;
        AnimalRepository::Instance().SaveAnimal(a);
        o.setActive(false);
      }
    }
    if (withController) {
      pens = &root.addChild("ControlCorrales").addComponent<AnimalsControler>();
      pens->tilemap_animales = host::Handle<host::Tilemap>(layer);
      pens->AnimalGroup = group.ref();
      pens->AnimalTile = pens->greyTile = ground;
      pens->StateSprites = {picture("compra"), picture("lista")};
      for (int t = 0; t < 3; ++t) {
        AnimalInfo& info = pens->AnimalsInfo.emplace_back(picture("animal"), 5, 1.0e9f, 50, 10, 100, 10, 1, walk);
        info.signSprite = picture("hambre");
      }
      pens->dbAUpdateInterval = 1.0e30f;  // measured on its own below
    }
  }
  ~PensScene() {
    engine.reset();
    DBConnection::CloseStore();
    host::Time::setScale(1);
    host::log::setSink({});
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void BM_PensFrameStep(benchmark::State& state) {
  PensScene scene(true);
  for (int i = 0; i < 10; ++i) scene.engine->runFrame();
  int occupied = 0;
  for (const AnimalPen& p : scene.pens->AnimalPens) occupied += p.isOccupied ? 1 : 0;
  if (occupied != 12) state.SkipWithError("not every pen is occupied");
  testing_support::allocationCount = 0;
  long frames = 0;
  testing_support::countingAllocations = true;
  for (auto _ : state) {
    scene.pens->PasoFrame(1.0f);
    ++frames;
  }
  testing_support::countingAllocations = false;
  state.counters["pens"] = occupied;
  state.counters["allocs/frame"] = frames ? static_cast<double>(testing_support::allocationCount) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_PensFrameStep)->Name("PensFrameStep/12occupied")->Unit(benchmark::kMicrosecond);

void BM_Wandering(benchmark::State& state) {
  PensScene scene(false);
  // Long enough for every animal to have walked at least once (a try every 4 real seconds).
  for (int i = 0; i < 60 * 10; ++i) scene.engine->runFrame();
  int moves = 0;
  testing_support::allocationCount = 0;
  long frames = 0;
  testing_support::countingAllocations = true;
  for (auto _ : state) {
    scene.engine->runFrame();
    ++frames;
    for (const AnimalBehavior* b : scene.animals) moves += b->isMoving ? 1 : 0;
  }
  testing_support::countingAllocations = false;
  state.counters["walkingShare"] = frames ? static_cast<double>(moves) / (12.0 * static_cast<double>(frames)) : 0.0;
  state.counters["allocs/frame"] = frames ? static_cast<double>(testing_support::allocationCount) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_Wandering)->Name("Wandering/12animals")->Unit(benchmark::kMicrosecond);

void BM_PeriodicSave(benchmark::State& state) {
  PensScene scene(true);
  scene.engine->runFrame();
  float age = 0;
  for (auto _ : state) {
    // Every record changes between two saves, as growth does.
    state.PauseTiming();
    age += 1;
    scene.pens->CrecimientoAnimales(age);
    state.ResumeTiming();
    scene.pens->GuardarCrecimientoAnimales();
  }
  state.counters["animals"] = static_cast<double>(scene.pens->AnimalLDB.size());
}
BENCHMARK(BM_PeriodicSave)->Name("PeriodicSave/12animals")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
