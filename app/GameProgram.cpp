#include "GameProgram.h"

#include <SDL.h>

#include <fmt/format.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "GameRecording.h"
#include "GameReplay.h"
#include "ScriptSource.h"
#include "StopSignals.h"
#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/WindowPlatform.h"
#include "host/backend/headless/ScriptRunner.h"
#include "host/core/Date.h"
#include "host/engine/Engine.h"
#include "layout/content/RecordLimitsContent.h"
#include "store/ConnectionText.h"
#include "store/DBConnection.h"
#include "store/DamagedRecords.h"
#include "store/SaveCopy.h"
#include "store/SaveFileCheck.h"
#include "store/StoreFaults.h"
#include "store/StoreHandle.h"

namespace granja_app {

void prepareGame(host::Engine& engine, const CommandLine& line, layout::SceneAssets& assets) {
  const host::ProgramOptions& o = line.options;
  if (o.seed) engine.random().seed(*o.seed);
  if (o.date) engine.calendar().setOverride(*o.date);
  assets = layout::loadSceneAssets(engine, layout::assetFolder());
  layout::buildScene(line.scene, engine, assets);
  engine.start();
}

namespace {

// How many frames ran and how many of them were drawn (the others showed the picture already on
// screen): the figure of what an idle game spares.
void logFrameCounts(const host::Engine& engine) {
  host::log::info(fmt::format("frames: {} run, {} drawn", engine.framesRun(), engine.framesDrawn()));
}

int runHeadless(const CommandLine& line) {
  std::string error;
  const std::optional<std::string> script = readScript(line.options.script, error);
  if (!script) {
    host::log::error(error);
    return kExitUsage;
  }
  // Only now: while the script is still being read, Ctrl-C simply ends the program.
  const std::atomic<bool>& stop = installStopSignals();
  auto platform = host::sdl::HeadlessPlatform::create(line.options.size);
  if (!platform) {
    host::log::error("could not start the headless driver (see the line above)");
    return kExitFailed;
  }
  host::Engine engine(*platform);
  layout::SceneAssets assets;
  prepareGame(engine, line, assets);
  host::headless::ScriptRunner runner(engine, *platform, std::cout);
  runner.setStopFlag(&stop);
  const host::headless::ScriptOutcome outcome = runner.run(*script);
  logFrameCounts(engine);
  return outcome.ok() ? kExitOk : kExitFailed;
}

int runWindow(const CommandLine& line) {
  const std::atomic<bool>& stop = installStopSignals();
  host::sdl::WindowSettings settings;
  settings.size = line.options.size;
  settings.fullscreen = line.options.fullscreen;
  settings.keepDisplayRate = line.options.vsync;
  auto platform = host::sdl::WindowPlatform::create(settings);
  if (!platform) {
    host::log::error("could not open the game window (see the line above); without a display, "
                     "run granja --headless --script FILE");
    return kExitFailed;
  }
  // --record: the engine runs on the recorder, which passes everything on to the window.
  CommandLine played = line;
  std::unique_ptr<GameRecording> recording;
  if (!played.options.record.empty()) {
    std::string why;
    recording = GameRecording::start(played, *platform, why);
    if (!recording) {
      host::log::error(why);
      return kExitFailed;
    }
  }
  host::Engine engine(recording ? recording->platform() : *platform);
  layout::SceneAssets assets;
  // The scene sets the frame pacing it wants (the farm: 120 frames a second, no vsync); the
  // window keeps in step with the display until then.
  prepareGame(engine, played, assets);
  bool firstFrame = true;
  while (engine.runFrame()) {
    if (firstFrame) {
      // The scene has started (the farm has loaded its plots) and is on the screen: a sign for
      // whoever drives the window from outside, as the window tests do.
      host::log::info("first frame shown");
      firstFrame = false;
    }
    if (stop.load(std::memory_order_relaxed)) {
      host::log::info("stop signal received: the game ends");
      break;
    }
  }
  if (recording) recording->finish();  // while the window still holds the last frame
  logFrameCounts(engine);
  return kExitOk;
}

// --export-save: the copy, or why there is none.
int exportSave(const CommandLine& line) {
  const std::string problem = store::SaveCopy::Export(line.exportSave);
  if (!problem.empty()) {
    std::cerr << "granja: " << problem << "\n";
    return kExitFailed;
  }
  std::cout << "Partida copiada en " << line.exportSave << "\n";
  return kExitOk;
}

// The records of the save as the start check reads them, through a store opened only to look.
store::DamagedRecords inspectRecords() {
  store::OpenOptions look;
  look.readOnly = true;
  look.keepForeignObjects = true;
  auto handle = store::StoreHandle::Open(store::ParseConnectionText(DBConnection::ConnectionText()), look);
  store::DamagedRecords damaged = store::DamagedRecords::Scan(*handle, layout::farm::recordLimits());
  handle->Close();
  return damaged;
}

// --check-save: what the start check finds, without changing a byte of the save or its log.
int checkSave() {
  const SaveFileCheck check = SaveFileCheck::Inspect();
  const std::string file = DBConnection::StoreFilePath().string();
  switch (check.outcome) {
    case SaveFileCheck::Outcome::NoSave:
      std::cout << "No hay partida guardada en " << file << " (la próxima partida empezará una granja nueva).\n";
      return kExitOk;
    case SaveFileCheck::Outcome::Sound:
    case SaveFileCheck::Outcome::Foreign: {
      // The file is sound; every record must keep the record rule too (the game's start
      // mends the ones that do not).
      store::DamagedRecords damaged;
      try {
        damaged = inspectRecords();
      } catch (const std::exception& e) {
        damaged.problem = e.what();
      }
      if (!check.foreign.empty()) {
        std::cout << "La partida guardada en " << file << " tiene " << check.foreign.size()
                  << (check.foreign.size() == 1 ? " parte" : " partes")
                  << " que el juego no creó; al empezar, el juego guardará una copia del archivo y las quitará sin "
                     "que lleguen a funcionar:\n";
        for (const store::ForeignObject& o : check.foreign)
          std::cout << "  " << store::DescribeForeignObjects({o}) << "\n";
      }
      if (!damaged.problem.empty()) {
        std::cout << "No se pudieron revisar los registros de la partida guardada en " << file << ".\n";
        host::log::error("Comprobación de la partida: " + damaged.problem);
      } else if (!damaged.empty()) {
        std::cout << "La partida guardada en " << file << " tiene " << damaged.records.size()
                  << " registros dañados; al empezar, el juego guardará una copia del archivo y los arreglará:\n";
        for (const std::string& line : damaged.Lines()) std::cout << "  " << line << "\n";
      }
      if (!check.foreign.empty() || !damaged.empty() || !damaged.problem.empty()) return kExitFailed;
      std::cout << "La partida guardada en " << file << " está bien.\n";
      return kExitOk;
    }
    default:
      std::cout << check.PlayerMessage() << "\n";
      host::log::error("Comprobación de la partida: " + check.problem);
      return kExitFailed;
  }
}

}  // namespace

int runGame(const CommandLine& line) {
  int code = kExitFailed;
  try {
    if (!line.options.dataDir.empty()) host::setDataFolder(line.options.dataDir);
    if (line.killAtWrite > 0) store::StoreFaults::KillAtWrite(line.killAtWrite);
    if (!line.exportSave.empty())
      return exportSave(line);
    if (line.checkSave)
      return checkSave();
    if (!line.options.replay.empty()) code = runReplay(line);
    else code = line.options.headless ? runHeadless(line) : runWindow(line);
  } catch (const std::exception& e) {
    host::log::error(std::string("the game stopped on an unexpected error: ") + e.what());
    code = kExitFailed;
  }
  // Every way out that gets here ends normally as far as the save is concerned: the log is
  // merged into GameData.db. (A crash skips this; the next start replays the log.)
  DBConnection::CloseStore();
  // The platform is gone by now: SDL, which it started, is the program's to close.
  SDL_Quit();
  return code;
}

}  // namespace granja_app
