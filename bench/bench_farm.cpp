// The farm controller's costs:
//   - the frame step with all 143 plots growing (each seed decoded from its JSON text, grown
//     and encoded back, as the farm keeps seeds only as text)  vs  the same growth loop over
//     plain structs;
//   - the growth-save frame: the same step in the frame that also saves every growing plot (one
//     frame in every dbUpdateInterval = 100 game seconds), the worst regular frame of the farm;
//   - the frame in which every crop withers at once, each trading its water sign for a
//     withered one;
//   - a frame while every crop is in its last seconds before withering: each water sign pulses
//     and keeps its minimum size, told by its plot how long is left;
//   - a harvest tap: the frame in which the touch ends, through the engine, up to the saved
//     plot, the mission's progress and the coins (beside an idle frame of the same scene).
// The frame steps also count heap allocations per frame (the growing step must make none once
// warmed up). The log is silenced (a no-op sink) so the figures are the farm's, not the
// terminal's.
//
// Run: build/bench/bench_farm --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "farm/AvisoMarchitar.h"
#include "farm/TileMap_plant_controler.h"
#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "progression/MonedaController.h"
#include "progression/PlayerBootstrap.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"

#include "support/CountingAllocator.h"

namespace {

namespace fs = std::filesystem;

fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "granja-bench-farm-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// --- the farm scene --------------------------------------------------------------------------------

// A farm like the layout's, with every plot green; each benchmark gets a fresh store.
struct FarmScene {
  fs::path folder = makeTempFolder();
  host::ManualPlatform platform;
  std::unique_ptr<host::Engine> engine;
  TileMap_plant_controler* farm = nullptr;
  host::Tilemap* plotMap = nullptr;
  host::Tilemap* crops = nullptr;
  host::Camera* camera = nullptr;
  host::GameObject* labels = nullptr;
  std::vector<host::Tile> tiles;

  explicit FarmScene(float tiempoDeEspera) {
    host::log::setSink([](const host::LogLine&) {});
    host::setDataFolder(folder);
    host::EngineOptions options;
    options.settingsFile = folder / "settings.json";
    engine = std::make_unique<host::Engine>(platform, options);
    host::Scene& s = engine->scene();
    s.createObject("Arranque").addComponent<PlayerBootstrap>();
    camera = &s.createObject("Camara").addComponent<host::Camera>(5.0f);

    const host::Tile green = host::makeSprite("verde", 1, {0, 0, 32, 16}, 16);
    for (int i = 1; i <= 3; ++i) tiles.push_back(host::makeSprite("fase" + std::to_string(i), 1, {0, 0, 32, 16}, 16));
    host::GameObject& root = s.createObject("Granja");
    plotMap = &root.addChild("Parcelas").addComponent<host::Tilemap>();
    for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x)
      for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) plotMap->setTile({x, y, 0}, green);
    crops = &root.addChild("Cultivos").addComponent<host::Tilemap>();

    host::GameObject& hud = s.createObject("HUD");
    hud.addComponent<host::Canvas>();
    labels = &hud.addChild("AnimaO");
    AnimSumOro& anima = labels->addComponent<AnimSumOro>();
    anima.parentTransform = labels->ref();
    anima.Sumar = host::Template("Suma", [](host::GameObject& r) {
      r.addChild("Texto").addComponent<host::Label>();
      r.addComponent<AnimSumOro>();
    });
    LevelSystem& levels = s.createObject("Niveles").addComponent<LevelSystem>();

    farm = &root.addComponent<TileMap_plant_controler>();
    farm->tilemap = host::Handle<host::Tilemap>(plotMap);
    farm->tilemap_plants = host::Handle<host::Tilemap>(crops);
    farm->greenTile = green;
    farm->AnimaO = host::Handle<AnimSumOro>(anima);
    farm->levelSystem = host::Handle<LevelSystem>(levels);
    farm->señalcosechar = farm->señalmarchito = host::Template("Señal", [](host::GameObject&) {});
    // The water sign carries its warning as the layout's does (on the picture's holder).
    farm->señalagua = host::Template("SeñalAgua", [](host::GameObject& r) {
      r.addChild("Pulso").addComponent<AvisoMarchitar>();
    });
    auto coin = std::make_shared<host::AnimatorController>("Moneda");
    coin->addParameter("AnimacionSelector", host::ParameterType::Int);
    coin->addState("Caer", host::share(host::AnimationClip::riseAndFade("Caer", -1, 1.0f)));
    farm->moneda = host::Template("Moneda", [coin](host::GameObject& r) {
      r.addComponent<host::Animator>(coin);
      r.addComponent<MonedaController>();
    });
    farm->cultivos.emplace_back(1, tiles, 3, tiempoDeEspera, 50, 30);
    farm->dbUpdateInterval = 1.0e30f;  // no growth save unless a benchmark asks for one

    MisionRepository::Instance().SaveMision(Mision(1, "Cosecha 10 veces", 1, 10, 100));
  }
  ~FarmScene() {
    engine.reset();
    DBConnection::CloseStore();
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // Plants every plot (live records, tiles) with a fresh seed of crop 1.
  void plantEverything() {
    for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x)
      for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) farm->PlantarSemillaAutomatica({x, y, 0}, 1);
  }
};

// --- the frame step ---------------------------------------------------------------------------------

// Runs the farm's frame step of one game second in the timed loop, counting its allocations.
void measureFrameSteps(benchmark::State& state, FarmScene& scene) {
  testing_support::allocationCount = 0;
  testing_support::countingAllocations = true;
  for (auto _ : state) scene.farm->PasoFrame(1.0f);
  testing_support::countingAllocations = false;
  state.counters["plots"] = static_cast<double>(scene.farm->parcelas.size());
  state.counters["allocs/frame"] =
      static_cast<double>(testing_support::allocationCount.load()) / static_cast<double>(state.iterations());
}

void BM_FarmFrameStep143Growing(benchmark::State& state) {
  FarmScene scene(1.0e9f);  // crops that never get thirsty: every plot grows every frame
  scene.engine->runFrame();
  scene.plantEverything();
  for (int i = 0; i < 10; ++i) scene.engine->runFrame();  // warm up the buffers
  measureFrameSteps(state, scene);
#ifdef GRANJA_COUNTS_ALLOCATIONS
  if (testing_support::allocationCount.load() != 0) state.SkipWithError("the growing frame allocated on the heap");
#endif
}
BENCHMARK(BM_FarmFrameStep143Growing)->Unit(benchmark::kMicrosecond);

// The same step in the frame that also saves the growth of all 143 plots: here every frame is
// one, where the game has one every 100 game seconds. The seeds grow between saves, so each
// save really writes (SQLite skips rows whose bytes did not change).
void BM_FarmGrowthSaveFrame143(benchmark::State& state) {
  FarmScene scene(1.0e9f);
  scene.engine->runFrame();
  scene.plantEverything();
  for (int i = 0; i < 10; ++i) scene.engine->runFrame();
  scene.farm->dbUpdateInterval = 1.0f;  // due at every step of one game second
  scene.farm->dbTimeCounter = 0;
  measureFrameSteps(state, scene);
}
BENCHMARK(BM_FarmGrowthSaveFrame143)->Unit(benchmark::kMicrosecond);

// The whole frame (engine included) in which all 143 crops wither at once: each drops its water
// sign and shows the withered one. Between rounds, untimed: the signs are cleared, every crop
// is set one game second before withering and a frame shows their water signs.
void BM_FarmFrameAll143Wither(benchmark::State& state) {
  constexpr float kEspera = 60.0f;
  FarmScene scene(kEspera);
  scene.engine->runFrame();
  scene.plantEverything();
  Semilla thirsty(1, "Default");
  thirsty.TiempoPasado = kEspera + TileMap_plant_controler::kGraciaMarchitar - 2;
  host::Scene& s = scene.engine->scene();
  long withered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    host::GameObject& layer = scene.crops->object();
    for (std::size_t i = 0; i < layer.childCount(); ++i) s.destroy(layer.child(i));
    for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
      ParcelaMap::Entrada& e = scene.farm->parcelas.slot(i);
      e.parcela.SetSemillaPlantada(thirsty);
      e.parcela.Libre = false;
    }
    scene.engine->runFrame();  // one game second: every crop is thirsty and shows its sign
    state.ResumeTiming();
    scene.engine->runFrame();  // and one more: every crop withers
    state.PauseTiming();
    withered += scene.farm->parcelas.slot(0).parcela.GetSemillaPlantada()->Marchito ? 1 : 0;
    state.ResumeTiming();
  }
  if (withered != state.iterations()) state.SkipWithError("the crops did not wither in the timed frame");
  state.counters["objects"] = static_cast<double>(s.objectCount());
}
BENCHMARK(BM_FarmFrameAll143Wither)->Unit(benchmark::kMicrosecond);

// The whole frame (engine included) while all 143 crops are in their last seconds before
// withering: the farm tells each plot's own sign how long is left and every sign pulses. Every
// 300 frames, untimed, the crops are put back at the start of the warning (360 game seconds).
void BM_FarmFrameAll143Warning(benchmark::State& state) {
  constexpr float kEspera = 60.0f;
  FarmScene scene(kEspera);
  scene.engine->runFrame();
  scene.plantEverything();
  Semilla thirsty(1, "Default");
  thirsty.TiempoPasado = kEspera + TileMap_plant_controler::kGraciaMarchitar - AvisoMarchitar::kSegundosAviso + 1;
  thirsty.SeñalAguaActiva = false;
  auto reset = [&] {
    for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
      ParcelaMap::Entrada& e = scene.farm->parcelas.slot(i);
      Semilla s = thirsty;
      s.SeñalAguaActiva = e.aviso.get() != nullptr;  // one sign per plot, shown in the first frame
      e.parcela.SetSemillaPlantada(s);
      e.parcela.Libre = false;
    }
  };
  reset();
  for (int i = 0; i < 10; ++i) scene.engine->runFrame();  // the signs shown, warning
  long warning = 0, frames = 0;
  for (auto _ : state) {
    if (++frames % 300 == 0) {
      state.PauseTiming();
      reset();
      state.ResumeTiming();
    }
    scene.engine->runFrame();
    const AvisoMarchitar* a = scene.farm->parcelas.slot(0).aviso.get();
    warning += a && a->Avisando() ? 1 : 0;
  }
  if (warning != state.iterations()) state.SkipWithError("the signs were not warning in every timed frame");
  state.counters["objects"] = static_cast<double>(scene.engine->scene().objectCount());
}
BENCHMARK(BM_FarmFrameAll143Warning)->Unit(benchmark::kMicrosecond);

// The same growth rules over plain structs: no JSON, no lookups, no tile map.
struct PlainSeed {
  int id = 1, fase = 1;
  bool marchito = false, regada = false, agua = false, cosechar = false;
  float tiempo = 0;
};
struct PlainPlot {
  bool libre = false;
  float multiplicador = 1;
  PlainSeed seed;
};

void BM_PlainStructGrowthBaseline(benchmark::State& state) {
  std::vector<PlainPlot> plots(143);
  const int numFases = 3;
  const float espera = 1.0e9f;
  for (auto _ : state) {
    for (PlainPlot& p : plots) {
      if (p.libre) continue;
      PlainSeed s = p.seed;
      if (s.fase == numFases && !s.cosechar) {
        s.cosechar = true;
        p.seed = s;
        continue;
      }
      if (s.fase >= numFases || s.marchito) continue;
      s.tiempo += 1.0f * p.multiplicador;
      if (s.tiempo >= espera && !s.regada) {
        s.agua = true;
        if (s.tiempo - espera >= 1000) s.marchito = true;
      }
      p.seed = s;
    }
    benchmark::DoNotOptimize(plots.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainStructGrowthBaseline)->Unit(benchmark::kMicrosecond);

// --- a harvest tap --------------------------------------------------------------------------------

void BM_HarvestTap(benchmark::State& state) {
  FarmScene scene(60.0f);
  scene.engine->runFrame();
  const CellPos cell{1, 1, 0};
  scene.camera->object().setPosition(scene.plotMap->cellCenter({1, 1, 0}));
  const host::Vec2 screen = scene.camera->worldToScreen(scene.plotMap->cellCenter({1, 1, 0}));
  Semilla ripe(1, "Default");
  ripe.Fase = 3;
  ripe.SeñalCosecharActiva = true;
  host::Scene& s = scene.engine->scene();
  for (auto _ : state) {
    state.PauseTiming();
    // A ripe crop again, and last round's coin and label gone.
    Parcela& plot = *scene.farm->parcelas.find(cell);
    plot.SetSemillaPlantada(ripe);
    plot.Libre = false;
    for (host::GameObject* parent : {&scene.plotMap->object(), scene.labels})
      for (std::size_t i = 0; i < parent->childCount(); ++i) s.destroy(parent->child(i));
    scene.platform.down(1, screen.x, screen.y);
    scene.engine->runFrame();
    scene.platform.up(1, screen.x, screen.y);
    state.ResumeTiming();
    scene.engine->runFrame();  // the touch ends: harvest, saves, mission, coin
  }
  if (!scene.farm->parcelas.find(cell)->Libre) state.SkipWithError("the tap did not harvest");
  state.counters["coins"] = static_cast<double>(PlayerEntityRepository::Instance().GetPlayer(1)->Monedas);
}
BENCHMARK(BM_HarvestTap)->Unit(benchmark::kMillisecond);

// The same scene's frame without a tap, for comparison.
void BM_IdleFarmFrame(benchmark::State& state) {
  FarmScene scene(60.0f);
  scene.engine->runFrame();
  for (auto _ : state) scene.engine->runFrame();
}
BENCHMARK(BM_IdleFarmFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
