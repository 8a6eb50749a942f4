#pragma once
// The mine's levels: where the gold, the rocks and the dynamite lie, and how long each level
// lasts. docs/content.md gives the values and why.
#include <vector>

#include "host/scene/Template.h"

namespace layout::farm {
class UiBuilder;
}

namespace layout::minigames {

struct MineLevels {
  std::vector<host::Template> templates;
  /// Seconds of each level, in the same order.
  std::vector<int> timers;
};

/// What each kind of piece is worth and how fast the hook reels it in (panel units a game
/// second; the hook itself goes out at 5).
struct MinePiece {
  const char* name;
  const char* picture;
  const char* tag;  ///< "Gold" (nuggets and rocks, worth coins) or "tnt"
  int value;
  float speed;
  float width, height;
};

/// The pieces: small, medium and big gold, a rock and a dynamite stick.
const std::vector<MinePiece>& minePieces();
MineLevels makeMineLevels(const farm::UiBuilder& ui);

}  // namespace layout::minigames
