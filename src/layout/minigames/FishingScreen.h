#pragma once
// The fishing minigame: a start screen, the two lanes with their zones (a perfect band between
// two good ones, and a zone above them that takes the fish the player lets by), the fish, the
// progress bar, the catch texts, and the victory and defeat screens, each with the way back.
#include <functional>
#include <memory>

#include "host/core/CallbackList.h"

#include "host/core/Vec.h"

#include "layout/minigames/MinigameContext.h"

class GameManager;

namespace layout::minigames {

struct FishingScreen {
  host::GameObject* root = nullptr;
  GameManager* manager = nullptr;
  /// What the back key and the screen's back buttons do.
  std::function<void()> back;
  /// Run when the player leaves a round after "Empezar" and before it is decided: the layout
  /// counts it as a lost round and starts the boat's wait, so leaving never beats the wait.
  std::shared_ptr<host::CallbackList<>> OnRoundLeft = std::make_shared<host::CallbackList<>>();
};

/// Where the fishing lanes lie in the world, far from the farm.
inline constexpr host::Vec3 kFishingPlace{0, 400, 0};

FishingScreen buildFishingScreen(const MinigameContext& context);

}  // namespace layout::minigames
