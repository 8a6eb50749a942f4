#pragma once
// Sets the game time scale when the farm's clock first becomes active: at the default of 60 one
// real second is one game minute, a game hour one real minute and a game day 24 real minutes.
#include "host/scene/Component.h"

class ManejoHora : public host::Component {
 public:
  /// The game time scale set when first active.
  float timeScaleMultiplier = 60;

 protected:
  void onStart() override;
};
