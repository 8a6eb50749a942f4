/*
 * Animates the weather pictures and switches the HUD note. Rain and flock work out world positions
 * from the main camera's current view, so they follow it when it moves, and they skip the frame
 * when there is no camera. Motion advances by step.realStep. The note polls the static flags of
 * the three events and acts only on a change.
 */
#include "layout/farm/WeatherVisuals.h"

#include <cmath>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Label.h"
#include "world/Lluvia.h"
#include "world/Migracion.h"
#include "world/Sequia.h"

namespace layout::farm {
namespace {

// A fixed scatter (the same rain every time), so drops never bunch up in lines.
float scatter(std::size_t i, float salt) {
  // The fractional part of a large sine gives a repeatable value between 0 and 1; a different salt
  // gives the same drop another value.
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
  // Places are drawn again only when the number of drops changed; otherwise the rain resumes where
  // it stopped.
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
    // Places are fractions of the view, so taking off the floor wraps them: -0.1 becomes 0.9, and
    // a drop leaving the bottom returns at the top.
    w.x -= std::floor(w.x);
    w.y -= std::floor(w.y);
    drops[i]->object().setPosition({lo.x + w.x * size.x, lo.y + w.y * size.y, 0});
  }
}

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
    // Bird 0 leads at rank 0; birds 1 and 2 share rank 1, below and above it; 3 and 4 share rank
    // 2.
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    birds[i]->object().setPosition({leadX - rank * 1.1f, leadY + side * rank * 0.6f, 0});
    const bool up = std::fmod(time_ * 5.0f + static_cast<float>(i) * 0.37f, 1.0f) < 0.5f;
    birds[i]->sprite = up ? wingsUp : wingsDown;
  }
}

void FallingFeathers::onFrame(const host::FrameStep& step) {
  time_ += step.realStep;
  const float k = time_ / life;
  if (k >= 1) {
    scene().destroy(object());
    return;
  }
  for (std::size_t i = 0; i < object().childCount(); ++i) {
    host::GameObject& f = object().child(i);
    // With three children the sides are -1, 0 and 1. Each sinks from 1.2 to 0.2 and fades late:
    // alpha is still 0.75 at half life.
    const float side = static_cast<float>(i) - 1.0f;
    f.setLocalPosition({side * 0.5f * k + std::sin(time_ * 6 + side) * 0.15f, 1.2f - 1.0f * k, 0});
    if (auto* r = f.getComponent<host::SpriteRenderer>()) r->setAlpha(1.0f - k * k);
  }
}

void WeatherBanner::onFrame(const host::FrameStep&) {
  // The first flag set wins, in this order. The number also indexes icons and kTexts, so all three
  // must keep the same order.
  const int now = Lluvia::lloviendo ? 0 : Sequia::sequia ? 1 : Migracion::migrando ? 2 : -1;
  if (now == shown_) return;
  shown_ = now;
  if (host::GameObject* p = pill.get()) p->setActive(now >= 0);
  const host::ObjectRef* icons[] = {&rainIcon, &droughtIcon, &migrationIcon};
  for (int i = 0; i < 3; ++i)
    if (host::GameObject* icon = icons[i]->get()) icon->setActive(i == now);
  static constexpr const char* kTexts[] = {"Lluvia: regar no cuesta agua", "Sequía: cosecha ×2, riego 10",
                                           "Migración: los pájaros siembran"};
  if (host::Label* l = text.get(); l && now >= 0) l->setText(kTexts[now]);
}

}  // namespace layout::farm
