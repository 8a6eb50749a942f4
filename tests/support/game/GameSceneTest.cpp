/*
 * Surrounds each game test with resets of the process-wide state and builds an engine with a
 * camera in between. A restart repeats that cycle but keeps the data folder, so what was saved
 * there is found again. Input is queued on the platform and takes effect when a frame runs.
 */
#include "support/game/GameSceneTest.h"

#include <algorithm>

#include "host/core/ProcessState.h"

namespace game_test {

void GameSceneTest::SetUp() {
  host::ProcessState::resetForRestart();
  makeEngine();
  // Drops what was logged while the engine was built, so a test counts only its own messages.
  log_.clear();
}

void GameSceneTest::makeEngine() {
  host::EngineOptions options;
  options.settingsFile = folder_.path() / "settings.json";
  engine_ = std::make_unique<host::Engine>(platform_, options);
  // Points into the current engine's scene, so a restart replaces it; a copy taken earlier must
  // not be used afterwards.
  camera_ = &scene().createObject("Camara").addComponent<host::Camera>(5.0f);
}

void GameSceneTest::restartGame() {
  // The old engine goes before the reset, so its components are torn down while the process-wide
  // state they use is still in place.
  engine_.reset();
  host::ProcessState::resetForRestart();
  makeEngine();
}

void GameSceneTest::TearDown() {
  engine_.reset();  // components unsubscribe from the store's notifications here
  host::ProcessState::resetForRestart();
}

void GameSceneTest::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->runFrame();
}

void GameSceneTest::pointer(host::PointerEvent::Type type, host::Vec2 screen, std::int64_t id) {
  platform_.queue(host::PointerEvent{id, type, screen.x, screen.y});
}

void GameSceneTest::tap(host::Vec2 screen, std::int64_t id) {
  pointer(host::PointerEvent::Type::Down, screen, id);
  frames(1);
  pointer(host::PointerEvent::Type::Up, screen, id);
  frames(1);
}

int GameSceneTest::countInfo(const std::string& text) const {
  const auto lines = infos();
  return static_cast<int>(std::count(lines.begin(), lines.end(), text));
}

}  // namespace game_test
