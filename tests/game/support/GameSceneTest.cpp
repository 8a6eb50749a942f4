/*
 * Gives each game test a fresh engine over clean process-wide state, and drives it by frames and
 * queued pointer events. SetUp resets the statics before building the engine, and TearDown
 * destroys the engine before resetting them. Input only takes effect when a frame runs.
 */
#include "game/support/GameSceneTest.h"

#include <algorithm>

#include "progression/LevelSystem.h"
#include "shell/UIManager.h"
#include "store/StoreTestAccess.h"
#include "world/Lluvia.h"
#include "world/Migracion.h"
#include "world/Sequia.h"

namespace game_test {

// These statics outlive an engine, so a value left by one test would leak into the next.
void ResetProcessState() {
  UIManager::IsUIOpen = false;
  UIManager::BlockMovement = false;
  Lluvia::lloviendo = false;
  Sequia::sequia = false;
  Migracion::migrando = false;
  LevelSystem::ExperienceToNextLevel = 100;
  host::Time::setScale(1);
}

void GameSceneTest::SetUp() {
  StoreTestAccess::ResetClassState();
  ResetProcessState();
  makeEngine();
  log_.clear();
}

void GameSceneTest::makeEngine() {
  host::EngineOptions options;
  options.settingsFile = folder_.path() / "settings.json";
  engine_ = std::make_unique<host::Engine>(platform_, options);
  // The camera belongs to the engine's scene, so the pointer is renewed with every engine.
  camera_ = &scene().createObject("Camara").addComponent<host::Camera>(5.0f);
}

// Unlike SetUp, this keeps the captured log, and the settings file stays in the same folder.
void GameSceneTest::restartGame() {
  engine_.reset();
  StoreTestAccess::ResetClassState();
  ResetProcessState();
  makeEngine();
}

void GameSceneTest::TearDown() {
  engine_.reset();  // components unsubscribe from the store's notifications here
  StoreTestAccess::ResetClassState();
  ResetProcessState();
}

void GameSceneTest::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->runFrame();
}

void GameSceneTest::pointer(host::PointerEvent::Type type, host::Vec2 screen, std::int64_t id) {
  platform_.queue(host::PointerEvent{id, type, screen.x, screen.y});
}

// Press and release go in separate frames, so a tap advances the game by two.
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
