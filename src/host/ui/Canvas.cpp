/*
 * Works out a canvas's scale and its size in canvas units from the screen, the reference
 * resolution and the text size setting. The setters and updateScreen lead to recompute, which lays
 * the child widgets out again when the size changed. Attaching registers the canvas with its scene
 * and takes in the renderer's output size; detaching undoes the registration.
 */
#include "host/ui/Canvas.h"

#include <algorithm>

#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "host/ui/RectLayout.h"
#include "host/ui/UiScale.h"

namespace host {

Canvas::Canvas(CanvasMode mode, SizeI reference) : mode_(mode), reference_(reference) {
  if (reference_.w <= 0 || reference_.h <= 0) reference_ = SizeI{1280, 720};
  recompute();
}

void Canvas::setReferenceResolution(SizeI reference) {
  if (reference.w <= 0 || reference.h <= 0) return;
  reference_ = reference;
  recompute();
}

void Canvas::setScaleMode(CanvasScale mode) {
  scaleMode_ = mode;
  recompute();
}

void Canvas::setFollowsTextSize(bool follows) {
  followsTextSize_ = follows;
  recompute();
}

RectF Canvas::rect() const {
  if (isScreenSpace()) return RectF{0, 0, size_.x, size_.y};
  // Outside screen space the origin is the middle: 1280 x 720 spans -640 to 640 and -360 to 360.
  return RectF{-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
}

ScreenMapping Canvas::mapping() const {
  return ScreenMapping{scale_, 0, static_cast<float>(screen_.h)};
}

void Canvas::updateScreen(SizeI screen) {
  if (screen.w <= 0 || screen.h <= 0) return;
  // The text scale can change while the screen does not, so its generation is compared as well.
  if (screen == screen_ && uiScaleSeen_ == UiScale::generation()) return;
  screen_ = screen;
  recompute();
}

void Canvas::recompute() {
  const Vec2 before = size_;
  uiScaleSeen_ = UiScale::generation();
  if (isScreenSpace()) {
    const float sx = float(screen_.w) / float(reference_.w);
    const float sy = float(screen_.h) / float(reference_.h);
    float plain = 1;
    switch (scaleMode_) {
      // A 1600 x 720 screen over 1280 x 720 gives sx 1.25 and sy 1; Expand takes 1, making the
      // canvas 1600 x 720 units.
      case CanvasScale::Expand: plain = std::min(sx, sy); break;
      case CanvasScale::MatchHeight: plain = sy; break;
      case CanvasScale::MatchWidth: plain = sx; break;
    }
    scale_ = followsTextSize_ ? UiScale::raise(plain, screen_, UiScale::current()) : plain;
    // Also catches NaN, as the divisions below need a positive scale.
    if (!(scale_ > 0)) scale_ = 1;
    size_ = Vec2{screen_.w / scale_, screen_.h / scale_};
  } else {
    scale_ = 1;
    size_ = Vec2{float(reference_.w), float(reference_.h)};
  }
  if (size_ == before || !hasObject()) return;
  // The widgets hang from the canvas rectangle: lay them out again.
  GameObject& o = object();
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (RectLayout* r = o.child(i).rectLayout()) r->applyLayout();
}

void Canvas::onAttach() {
  object().canvas_ = this;
  object().poseChanged();  // a screen canvas is the origin of its own space
  scene().canvases().add(this);
  updateScreen(engine().renderer().outputSize());  // right from the start, not from the next frame
}

void Canvas::onDetach() {
  // Clears the link only if it is still this canvas, so another canvas's link survives.
  if (object().canvas_ == this) object().canvas_ = nullptr;
  object().poseChanged();
  scene().canvases().remove(this);
}

}  // namespace host
