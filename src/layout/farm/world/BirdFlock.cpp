#include "layout/farm/world/BirdFlock.h"

#include <cmath>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"

namespace layout::farm {

void BirdFlock::onShow() { time_ = 0; }

void BirdFlock::onFrame(const host::FrameStep& step) {
  const host::Camera* camera = engine().mainCamera();
  if (!camera || birds.empty()) return;
  time_ += step.realStep;
  const host::Vec2 lo = camera->viewMin(), hi = camera->viewMax();
  const float span = hi.x - lo.x + 8;  // from just off the left edge to just off the right
  const float t = std::fmod(time_, crossing) / crossing;
  const float leadX = lo.x - 4 + t * span;
  const float leadY = hi.y - (hi.y - lo.y) * 0.22f + std::sin(time_ * 1.3f) * 0.4f;
  for (std::size_t i = 0; i < birds.size(); ++i) {
    // Alternate sides of the V, each pair a step further back.
    const float rank = static_cast<float>((i + 1) / 2);
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    birds[i]->object().setPosition({leadX - rank * 1.1f, leadY + side * rank * 0.6f, 0});
    const bool up = std::fmod(time_ * 5.0f + static_cast<float>(i) * 0.37f, 1.0f) < 0.5f;
    birds[i]->sprite = up ? wingsUp : wingsDown;
  }
}

}  // namespace layout::farm
