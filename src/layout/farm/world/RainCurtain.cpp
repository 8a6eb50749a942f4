/*
 * Keeps each drop's place as a fraction of the camera's view, so the rain fills the view wherever
 * it moves or zooms. Showing the curtain scatters the drops if their number changed; each frame
 * then moves, wraps and places them. The veil is switched along with the curtain.
 */
#include "layout/farm/world/RainCurtain.h"

#include <cmath>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"

namespace layout::farm {

namespace {

// A fixed scatter (the same rain every time), so drops never bunch up in lines.
float scatter(std::size_t i, float salt) {
  // The fractional part of a large sine gives a repeatable value between 0 and 1 per index and
  // salt.
  const float v = std::sin(static_cast<float>(i) * 12.9898f + salt) * 43758.5453f;
  return v - std::floor(v);
}

void showVeil(const host::ObjectRef& veil, bool shown) {
  if (host::GameObject* v = veil.get()) v->setActive(shown);
}

}  // namespace

void RainCurtain::Scatter() {
  where_.resize(drops.size());
  speed_.resize(drops.size());
  for (std::size_t i = 0; i < drops.size(); ++i) {
    where_[i] = {scatter(i, 1.7f), scatter(i, 5.3f)};
    speed_[i] = 0.8f + 0.4f * scatter(i, 9.1f);
  }
}

void RainCurtain::onShow() {
  if (where_.size() != drops.size()) Scatter();
  showVeil(veil, true);
}

void RainCurtain::onHide() { showVeil(veil, false); }

void RainCurtain::onFrame(const host::FrameStep& step) {
  const host::Camera* camera = engine().mainCamera();
  if (!camera) return;
  const host::Vec2 lo = camera->viewMin(), hi = camera->viewMax();
  const host::Vec2 size{hi.x - lo.x, hi.y - lo.y};
  if (size.x <= 0 || size.y <= 0) return;
  for (std::size_t i = 0; i < drops.size() && i < where_.size(); ++i) {
    host::Vec2& w = where_[i];
    w.x += velocity.x * speed_[i] * step.realStep / size.x;
    w.y += velocity.y * speed_[i] * step.realStep / size.y;
    // Subtracting the floor wraps in both directions: -0.1 becomes 0.9 and 1.2 becomes 0.2.
    w.x -= std::floor(w.x);
    w.y -= std::floor(w.y);
    drops[i]->object().setPosition({lo.x + w.x * size.x, lo.y + w.y * size.y, 0});
  }
}

}  // namespace layout::farm
