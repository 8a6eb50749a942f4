/*
 * Moves and fades the object's children along one shared clock, then destroys the whole object
 * once its life is over.
 */
#include "layout/farm/world/FallingFeathers.h"

#include <cmath>

#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"

namespace layout::farm {

void FallingFeathers::onFrame(const host::FrameStep& step) {
  time_ += step.realStep;
  const float k = time_ / life;
  if (k >= 1) {
    scene().destroy(object());
    return;
  }
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    host::GameObject& f = object().child(i);
    // Three children have sides -1, 0 and 1, so they spread apart while sinking one unit.
    const float side = static_cast<float>(i) - 1.0f;
    f.setLocalPosition({side * 0.5f * k + std::sin(time_ * 6 + side) * 0.15f, 1.2f - 1.0f * k, 0});
    if (auto* r = f.getComponent<host::SpriteRenderer>()) r->setAlpha(1.0f - k * k);
  }
}

}  // namespace layout::farm
