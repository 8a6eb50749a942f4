#pragma once
// What the benchmarks of whole farm frames stand on: a scratch folder for a save of their own,
// and the real farm scene built on that save.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/DataFolder.h"
#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "host/platform/Platform.h"
#include "layout/Scenes.h"

namespace bench_support {

/// An empty folder `name` under the temporary folder of this run of benchmark `program`
/// (remove its parent when done).
inline std::filesystem::path scratchFolder(const char* program, const char* name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                    ("granja-bench-" + std::string(program) + "-" + std::to_string(getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// The farm of the save in `data`, built on `platform` (DrawingPlatform for drawn frames) and
/// run `warmFrames` frames. Ending it puts the store, the flags, the time scale and the data
/// folder back as a new process has them.
struct LayoutFarm {
  LayoutFarm(host::Platform& platform, const std::filesystem::path& data, int warmFrames = 0) {
    host::setDataFolder(data);
    engine = std::make_unique<host::Engine>(platform);
    assets = layout::loadSceneAssets(*engine, layout::assetFolder());
    layout::buildScene(layout::SceneKind::Farm, *engine, assets);
    for (int i = 0; i < warmFrames; ++i) engine->runFrame();
  }
  ~LayoutFarm() {
    engine.reset();
    host::ProcessState::resetForRestart();
    host::setDataFolder({});
  }
  LayoutFarm(const LayoutFarm&) = delete;
  LayoutFarm& operator=(const LayoutFarm&) = delete;

  std::unique_ptr<host::Engine> engine;
  layout::SceneAssets assets;
};

}  // namespace bench_support
