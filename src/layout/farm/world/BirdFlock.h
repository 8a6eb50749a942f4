#pragma once
// A flock in a V crossing the view from left to right during a migration, beating its wings.
// Drawn in real time, so the birds do not cross in a blink at the farm's game speed.
#include <vector>

#include "host/render/Sprite.h"
#include "host/scene/Component.h"

namespace host {
class SpriteRenderer;
}  // namespace host

namespace layout::farm {

class BirdFlock : public host::Component {
 public:
  /// The birds, children of this object; the first leads the V.
  std::vector<host::SpriteRenderer*> birds;
  /// The two wing pictures.
  host::SpritePtr wingsUp, wingsDown;
  /// Seconds a crossing takes.
  float crossing = 7;

 protected:
  void onShow() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  float time_ = 0;
};

}  // namespace layout::farm
