#include "support/EngineHarness.h"

#include "host/time/Time.h"

namespace testing_support {

namespace {
// Runs before the engine is built: the time scale is process-wide, so every test starts at 1.
host::SizeI resetScale(host::SizeI screen) {
  host::Time::setScale(1);
  return screen;
}
}  // namespace

EngineHarness::EngineHarness(host::SizeI screen, double step)
    : platform(resetScale(screen), step), engine(platform) {}

EngineHarness::~EngineHarness() = default;

void EngineHarness::frames(int n) {
  for (int i = 0; i < n; ++i) engine.runFrame();
}

void EngineHarness::tap(float x, float y, std::int64_t id) {
  platform.down(id, x, y);
  engine.runFrame();
  platform.up(id, x, y);
  engine.runFrame();
}

}  // namespace testing_support
