// The farm layout's costs:
//   FarmStart/program      the `granja` program from its start to its end with an existing save
//                          and the one-line script "screenshot FILE" (the first frame, drawn and
//                          saved); the wall time of the whole process. Target: < 120 ms.
//   FarmStart/inProcess    the same inside this process: assets loaded, the farm built, the first
//                          frame run and drawn by the software renderer.
//   FarmFrame/full         one frame of the full farm at 1280x720 with the software renderer:
//                          all 143 plots planted (every crop, every phase, some withered and
//                          some fertilized), a sign over each, floating labels rising, the HUD;
//                          the game's own frame work and the drawing, at the farthest zoom (the
//                          view the farm opens with). Target: < 8 ms.
//   FarmFrame/closestZoom  the same frame with the camera zoomed all the way in (every world
//                          picture drawn scaled). Target: < 8 ms.
//   FarmFrame/fullWithAnimals  the same full farm with an animal walking in each of its twelve
//                          pens (chickens, pigs and cows, some hungry, some ready). Target:
//                          < 8 ms.
//   FarmMemory/program     the headless program's peak resident memory (VmHWM) over 600 frames
//                          of that full farm. Target: < 150 MB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/audio/SilentMixer.h"
#include "host/backend/SdlRenderer.h"
#include "host/camera/Camera.h"
#include "host/core/Calendar.h"
#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "host/render/Image.h"
#include "layout/Scenes.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/farm/world/AnimalsLayout.h"
#include "progression/AnimSumOro.h"
#include "shell/ControladorCamara.h"
#include "store/AnimalRepository.h"
#include "store/DBConnection.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/DrawingPlatform.h"
#include "support/LayoutFarm.h"
#include "support/layout/FullFarm.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using bench_support::DrawingPlatform;

fs::path scratchFolder(const char* name) { return bench_support::scratchFolder("layout", name); }

// The full farm (crops in turn, every phase, a third of them thirsty, a sixth withered, every
// fifth fertilized) with today's reward claimed.
void storeAFullFarm(const fs::path& data) {
  host::setDataFolder(data);
  (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // Today's reward claimed: the frame measured is the farm's, not the streak screen over it.
  PlayerEntityRepository::Instance().SaveStreak(host::Calendar().today().format(), 1, 1);
  testing_support::storeFullFarm();
  StoreTestAccess::ResetClassState();
  host::setDataFolder({});
}

// --- the program ------------------------------------------------------------------------------

fs::path granjaProgram() {
  // bench/bench_layout and app/granja lie side by side in the build folder.
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  const fs::path program = self.parent_path().parent_path() / "app" / "granja";
  return fs::exists(program, ec) ? program : fs::path{};
}

struct ProgramRun {
  double seconds = -1;
  long peakKb = 0;      ///< VmHWM at the end (the kernel's rusage)
  long residentKb = 0;  ///< the last VmRSS read while it ran
  int status = -1;
};

// A "VmRSS:   1234 kB" line of /proc/PID/status, in kB (0 when it cannot be read).
long statusKb(pid_t pid, const char* key) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (in >> word)
    if (word == key) {
      long kb = 0;
      in >> kb;
      return kb;
    }
  return 0;
}

// Runs the program to its end; with `watch`, reads its resident memory every few milliseconds.
ProgramRun runProgram(const fs::path& program, const fs::path& data, const fs::path& script, bool watch = false,
                      const std::vector<std::string>& env = {}, const std::vector<std::string>& extraArgs = {}) {
  std::vector<std::string> args = {program.string(), "--headless", "--script", script.string(), "--data-dir",
                                   data.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStrings;
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  envStrings.insert(envStrings.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (std::string& e : envStrings) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ProgramRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    rusage usage{};
    while (watch && wait4(pid, &run.status, WNOHANG, &usage) == 0) {
      if (const long kb = statusKb(pid, "VmRSS:"); kb > 0) run.residentKb = kb;
      usleep(2000);
    }
    if (watch || wait4(pid, &run.status, 0, &usage) == pid) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      run.peakKb = usage.ru_maxrss;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void writeScript(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

void FarmStartProgram(benchmark::State& state) {
  const fs::path program = granjaProgram();
  if (program.empty()) {
    state.SkipWithError("the granja program was not built beside this benchmark");
    return;
  }
  const fs::path dir = scratchFolder("start");
  const fs::path shot = dir / "first-frame.png";
  writeScript(dir / "first.txt", "screenshot " + shot.string() + "\n");
  // An existing save: a farm played a little, today's reward claimed. One fixed date for every
  // run, so the timed starts open on the farm, never on the next day's reward screen.
  writeScript(dir / "play.txt",
              "frames 120\npress BotonRacha1\npress BotonCerrarRacha\nframes 2\n"
              "tap-cell MapaParcelas -2 -2\npress BotonPlantar\npress BotonZanahoria\n"
              "press BotonConfirmarPlantar\nframes 10\n");
  const std::vector<std::string> date = {"--date", "2027-01-04"};
  if (runProgram(program, dir / "data", dir / "play.txt", false, {}, date).status != 0) {
    state.SkipWithError("could not make the save");
    return;
  }
  for (auto _ : state) {
    const ProgramRun run = runProgram(program, dir / "data", dir / "first.txt", false, {}, date);
    if (run.status != 0 || !fs::exists(shot)) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(run.seconds);
  }
  fs::remove_all(dir.parent_path());
}
BENCHMARK(FarmStartProgram)->Name("FarmStart/program")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void FarmStartInProcess(benchmark::State& state) {
  host::log::setSink([](const host::LogLine&) {});  // the store's access lines cost more than they tell
  const fs::path dir = scratchFolder("inprocess");
  storeAFullFarm(dir);
  for (auto _ : state) {
    host::setDataFolder(dir);
    auto platform = std::make_unique<DrawingPlatform>();
    auto engine = std::make_unique<host::Engine>(*platform);
    layout::SceneAssets assets = layout::loadSceneAssets(*engine, layout::assetFolder());
    layout::buildScene(layout::SceneKind::Farm, *engine, assets);
    engine->runFrame();  // started, loaded and drawn
    benchmark::DoNotOptimize(engine->lastDrawList().size());
    state.PauseTiming();  // closing the game is not part of starting it
    engine.reset();
    platform.reset();
    host::ProcessState::resetForRestart();
    host::setDataFolder({});
    state.ResumeTiming();
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}
BENCHMARK(FarmStartInProcess)->Name("FarmStart/inProcess")->Unit(benchmark::kMillisecond)->Iterations(20);

// --- a frame of the full farm ----------------------------------------------------------------

// The zoom of the frame: as the farm opens (the farthest, the whole farm), or the closest.
enum class Zoom { Farthest, Closest };

void FarmFrame(benchmark::State& state, Zoom zoom) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("frame");
  storeAFullFarm(dir);
  DrawingPlatform platform;
  if (!platform.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    bench_support::LayoutFarm farm(platform, dir);
    host::Engine& engine = *farm.engine;
    for (int i = 0; i < 30; ++i) engine.runFrame();
    if (zoom == Zoom::Closest) {
      // Closest over the middle of the land, where the planted plots are thickest.
      ControladorCamara* camera = engine.findObject("CamaraGranja")->getComponent<ControladorCamara>();
      camera->ZoomCamera(100);
      for (int i = 0; i < 2; ++i) engine.runFrame();
    }
    state.counters["halfHeight"] = engine.mainCamera()->orthographicSize();
    AnimSumOro* coins = engine.findObject("AnimaO")->getComponent<AnimSumOro>();
    AnimSumOro* water = engine.findObject("AnimaA")->getComponent<AnimSumOro>();
    std::size_t commands = 0;
    long frame = 0;
    for (auto _ : state) {
      // About four labels afloat at any time, as during a busy harvest.
      if (frame % 20 == 0) coins->animacionSumarO(25);
      if (frame % 20 == 10) water->animacionRestarA(5);
      ++frame;
      engine.runFrame();
      commands = engine.lastDrawList().size();
    }
    state.counters["drawCommands"] = static_cast<double>(commands);
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}
void FarmFrameFull(benchmark::State& state) { FarmFrame(state, Zoom::Farthest); }
void FarmFrameClosest(benchmark::State& state) { FarmFrame(state, Zoom::Closest); }
BENCHMARK(FarmFrameFull)->Name("FarmFrame/full")->Unit(benchmark::kMillisecond);
BENCHMARK(FarmFrameClosest)->Name("FarmFrame/closestZoom")->Unit(benchmark::kMillisecond);

// An animal in every pen: types 1 to 3 in turn, at every stage (growing, hungry, ready).
void storeAnimalInEveryPen(const fs::path& data) {
  host::setDataFolder(data);
  const auto animals = layout::farm::animalCatalogue();
  int n = 0;
  for (const auto& pen : layout::farm::penCells()) {
    Animal a(pen.front(), 1 + n % 3);
    // Ready is one feeding past the last phase; a stage beyond it is one the start mends.
    a.faseCrecimiento = n % 4 == 3 ? animals[static_cast<std::size_t>(n % 3)].numFases + 1 : n % 3;
    a.SenalComida = n % 4 == 1;
    AnimalRepository::Instance().SaveAnimal(a);
    ++n;
  }
  StoreTestAccess::ResetClassState();
  host::setDataFolder({});
}

void FarmFrameFullWithAnimals(benchmark::State& state) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("frame-animals");
  storeAFullFarm(dir);
  storeAnimalInEveryPen(dir);
  DrawingPlatform platform;
  if (!platform.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    bench_support::LayoutFarm farm(platform, dir);
    host::Engine& engine = *farm.engine;
    // Ten real seconds: every animal has taken a step or two.
    for (int i = 0; i < 600; ++i) engine.runFrame();
    AnimSumOro* coins = engine.findObject("AnimaO")->getComponent<AnimSumOro>();
    std::size_t commands = 0;
    long frame = 0;
    for (auto _ : state) {
      if (frame++ % 20 == 0) coins->animacionSumarO(25);
      engine.runFrame();
      commands = engine.lastDrawList().size();
    }
    state.counters["drawCommands"] = static_cast<double>(commands);
    int shown = 0;
    if (host::GameObject* pens = engine.findObject("Corrales"))
      for (std::size_t i = 0; i < pens->childCount(); ++i) shown += pens->child(i).activeSelf() ? 1 : 0;
    state.counters["animals"] = shown;
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}
BENCHMARK(FarmFrameFullWithAnimals)->Name("FarmFrame/fullWithAnimals")->Unit(benchmark::kMillisecond);

// A minigame's screen over the farm, drawn like the farm's frames: entered as its entry does it
// (farm hidden, the minigame shown), then played for a few seconds before the timed frames.
void MinigameFrame(benchmark::State& state, const char* root, const char* start) {
  host::log::setSink([](const host::LogLine&) {});
  const fs::path dir = scratchFolder("frame-minigame");
  DrawingPlatform platform;
  if (!platform.ready()) {
    state.SkipWithError("no software renderer");
    return;
  }
  {
    bench_support::LayoutFarm farm(platform, dir);
    host::Engine& engine = *farm.engine;
    engine.runFrame();
    engine.scene().findIncludingHidden("Granja")->setActive(false);
    engine.scene().findIncludingHidden(root)->setActive(true);
    engine.runFrame();
    if (const host::PressResult pressed = engine.press(start); !pressed) {
      state.SkipWithError(pressed.error.c_str());
      return;
    }
    for (int i = 0; i < 180; ++i) engine.runFrame();  // fish in the lanes, or the hook out
    std::size_t commands = 0;
    for (auto _ : state) {
      engine.runFrame();
      commands = engine.lastDrawList().size();
    }
    state.counters["drawCommands"] = static_cast<double>(commands);
  }
  host::log::setSink({});
  fs::remove_all(dir.parent_path());
}
void FishingScreenFrame(benchmark::State& state) { MinigameFrame(state, "MinijuegoPesca", "BotonEmpezarPesca"); }
void MineScreenFrame(benchmark::State& state) { MinigameFrame(state, "MinijuegoMina", "BotonLanzar"); }
BENCHMARK(FishingScreenFrame)->Name("MinigameFrame/fishing")->Unit(benchmark::kMillisecond);
BENCHMARK(MineScreenFrame)->Name("MinigameFrame/mine")->Unit(benchmark::kMillisecond);

// --- memory ----------------------------------------------------------------------------------

void FarmMemoryProgram(benchmark::State& state) {
  const fs::path program = granjaProgram();
  if (program.empty()) {
    state.SkipWithError("the granja program was not built beside this benchmark");
    return;
  }
  const fs::path dir = scratchFolder("memory");
  host::log::setSink([](const host::LogLine&) {});
  storeAFullFarm(dir / "data");
  host::log::setSink({});
  // Six hundred frames, with a screenshot now and then so that frames are drawn too.
  std::string script;
  for (int i = 0; i < 6; ++i) script += "frames 100\nscreenshot " + (dir / "frame.png").string() + "\n";
  writeScript(dir / "long.txt", script);
  ProgramRun last;
  for (auto _ : state) {
    last = runProgram(program, dir / "data", dir / "long.txt", true);
    if (last.status != 0) {
      state.SkipWithError("the program failed");
      return;
    }
    state.SetIterationTime(last.seconds);
  }
  state.counters["VmHWM_MB"] = last.peakKb / 1024.0;
  state.counters["VmRSS_MB"] = last.residentKb / 1024.0;
  fs::remove_all(dir.parent_path());
}
BENCHMARK(FarmMemoryProgram)->Name("FarmMemory/program")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
