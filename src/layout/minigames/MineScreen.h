#pragma once
// The mine minigame on a screen of its own: the hook hanging from the top and its rope, the
// level's gold, rocks and dynamite, the countdown, the running score, the "¡Lanzar!" button (or
// the space bar), and "Cobrar y volver", which pays what was brought up and goes back to the farm.
#include <functional>

#include "layout/minigames/MinigameContext.h"

class ElegidorNivel;
class GanchoMov;
class ScoreMinaManager;

namespace layout::minigames {

struct MineScreen {
  host::GameObject* root = nullptr;
  ElegidorNivel* chooser = nullptr;
  GanchoMov* hook = nullptr;
  ScoreMinaManager* score = nullptr;
  /// What the back key and "Cobrar y volver" do: pay the score, then the way back.
  std::function<void()> back;
};

MineScreen buildMineScreen(const MinigameContext& context);

}  // namespace layout::minigames
