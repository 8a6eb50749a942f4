#pragma once
// Raindrops falling over the camera's view while it rains, wrapping round it, with a veil shown
// while the curtain is. Drawn in real time: the farm's game time runs 60 times faster, which
// would turn rain into streaks.
#include <vector>

#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class SpriteRenderer;
}  // namespace host

namespace layout::farm {

class RainCurtain : public host::Component {
 public:
  /// The drops, children of this object, placed by the curtain each frame.
  std::vector<host::SpriteRenderer*> drops;
  /// A veil (screen image) shown while the curtain is.
  host::ObjectRef veil;
  /// World units per real second, down and sideways.
  host::Vec2 velocity{-2.2f, -15.0f};

 protected:
  void onShow() override;
  void onHide() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void Scatter();
  std::vector<host::Vec2> where_;  // each drop's place as a fraction of the view
  std::vector<float> speed_;
};

}  // namespace layout::farm
