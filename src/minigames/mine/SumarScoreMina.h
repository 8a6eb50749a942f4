#pragma once
// Carried by every gold nugget of a mine level: what it is worth and how fast the hook reels
// it in (heavier nuggets come up slower).
#include "host/scene/Component.h"

class SumarScoreMina : public host::Component {
 public:
  /// Coins the nugget adds to the level's score when it reaches the hook's start point.
  int scoreValue = 10;
  /// The hook's return speed while carrying it, panel units per game second.
  float velocidad = 5.0f;
};
