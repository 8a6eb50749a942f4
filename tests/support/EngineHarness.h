#pragma once
// A small engine for tests: a ManualPlatform (recording renderer, silent mixer, 1/60 s steps),
// an Engine on it, and a temporary data folder, with the time scale reset to 1.
#include <cstdint>

#include "host/engine/Engine.h"
#include "host/platform/ManualPlatform.h"
#include "support/TempDir.h"

namespace testing_support {

class EngineHarness {
 public:
  explicit EngineHarness(host::SizeI screen = {1280, 720}, double step = 1.0 / 60.0);
  ~EngineHarness();

  /// Runs `n` frames.
  void frames(int n = 1);
  /// A tap at a screen point: down in one frame, up in the next (runs both frames).
  void tap(float x, float y, std::int64_t id = 0);

  host::Scene& scene() { return engine.scene(); }

  TempDataFolder data;  // first: the engine reads its settings from here
  host::ManualPlatform platform;
  host::Engine engine;
};

}  // namespace testing_support
