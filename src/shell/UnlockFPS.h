#pragma once
// Asks for 120 frames a second without vertical sync, when created. The window sleeps between
// frames to hold that rate (the headless driver notes the request and runs frames at once).
#include "host/scene/Component.h"

class UnlockFPS : public host::Component {
 public:
  static constexpr int kTargetFrameRate = 120;

 protected:
  void onCreate() override;
};
