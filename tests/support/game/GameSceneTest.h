#pragma once
// The game tests' fixture: a store in a fresh temporary data folder, every process-wide flag
// and the time scale back at their start values, the log captured, and an engine on the
// host's manual platform (1/60 s steps, silent mixer) with a camera at the world origin
// (half-height 5 on a 1280 x 720 screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/camera/Camera.h"
#include "host/core/Vec.h"
#include "host/engine/Engine.h"
#include "host/input/PointerEvent.h"
#include "host/platform/ManualPlatform.h"
#include "support/TempDir.h"

namespace game_test {

class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  host::Scene& scene() { return engine_->scene(); }
  host::Engine& engine() { return *engine_; }

  /// Ends the running game and starts a new engine with an empty scene on the same data
  /// folder, as closing and opening the game would (the store is closed in between).
  void restartGame();
  /// Runs `n` engine frames.
  void frames(int n = 1);
  /// A touch that goes down at `screen` in one frame and comes up there in the next.
  void tap(host::Vec2 screen, std::int64_t id = 1);
  /// Queues one pointer event for the next frame.
  void pointer(host::PointerEvent::Type type, host::Vec2 screen, std::int64_t id = 1);

  std::vector<std::string> infos() const { return log_.texts(host::LogLevel::Info); }
  std::vector<std::string> warnings() const { return log_.texts(host::LogLevel::Warning); }
  std::vector<std::string> errors() const { return log_.texts(host::LogLevel::Error); }
  int countInfo(const std::string& text) const;

  void makeEngine();

  testing_support::TempDataFolder folder_;
  host::LogCapture log_;
  host::ManualPlatform platform_;
  std::unique_ptr<host::Engine> engine_;
  host::Camera* camera_ = nullptr;
};

}  // namespace game_test
