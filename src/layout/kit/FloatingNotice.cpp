/*
 * Runs a notice from show to hide: both show calls set or clear the world point, then Start resets
 * the text, clock and pose. Each frame adds real time, derives the fade from it and places the
 * pill over its world point again, if it has one. Hiding keeps that point, as the next show call
 * overwrites it.
 */
#include "layout/kit/FloatingNotice.h"

#include <algorithm>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/Renderer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"

namespace layout::farm {

void FloatingNotice::Show(std::string_view line) {
  over_.reset();
  Start(line);
}

void FloatingNotice::ShowOver(host::Vec3 world, std::string_view line) {
  over_ = world;
  Start(line);
}

void FloatingNotice::Start(std::string_view line) {
  const std::string lines = wrap ? wrap(line) : std::string(line);
  if (host::Label* label = text.get()) label->setText(lines);
  if (lineUnits > 0) FitText(lines);
  elapsed_ = 0;
  object().setAnimationPose({0, 0}, {1, 1}, 1);
  object().setActive(true);
  FollowWorldPoint();  // drawn in its place from the first frame
}

void FloatingNotice::FitText(const std::string& lines) {
  host::RectLayout* rect = object().rectLayout();
  const host::Label* label = text.get();
  if (!rect || !label) return;
  // Taken once, before setSize below can narrow the pill, so a short text never lowers the limit
  // for later ones.
  if (widest_ <= 0) widest_ = rect->size().x;
  const int px = static_cast<int>(label->fontSize + 0.5f);
  float width = 0;
  int count = 0;
  std::size_t from = 0;
  while (from <= lines.size()) {
    // With no further line break, npos is cut to the text's size: the last line is still measured,
    // and `from` then passes the size and ends the loop. An empty text counts as one line.
    const std::size_t end = std::min(lines.find('\n', from), lines.size());
    width = std::max(width, engine().renderer().measureText(label->font, px, lines.substr(from, end - from)));
    ++count;
    from = end + 1;
  }
  rect->setSize({std::min(widest_, width + 2 * paddingUnits), static_cast<float>(count) * lineUnits + paddingUnits});
}

void FloatingNotice::Hide() {
  if (host::Label* label = text.get()) label->setText("");
  object().setAnimationPose({0, 0}, {1, 1}, 1);
  object().setActive(false);
}

void FloatingNotice::onFrame(const host::FrameStep& step) {
  if ((onlyWhileShown && !onlyWhileShown->activeInHierarchy()) || (hideWhen && hideWhen())) {
    Hide();
    return;
  }
  elapsed_ += step.realStep;
  if (elapsed_ >= holdSeconds + fadeSeconds) {
    Hide();
    return;
  }
  // With the default 1.8 and 0.6 s, at 2.1 s this is 0.3 / 0.6 = 0.5: risen 12 units and half
  // faded.
  const float fading = fadeSeconds > 0 ? std::max(0.0f, elapsed_ - holdSeconds) / fadeSeconds : 0.0f;
  object().setAnimationPose({0, riseUnits * fading}, {1, 1}, 1 - fading);
  FollowWorldPoint();
}

void FloatingNotice::FollowWorldPoint() {
  if (!over_) return;
  const host::Camera* camera = engine().mainCamera();
  host::RectLayout* rect = object().rectLayout();
  const host::Canvas* canvas = object().getComponentInParent<host::Canvas>();
  if (!camera || !rect || !canvas) return;
  host::Vec2 at = canvas->mapping().toSpace(camera->worldToScreen(*over_));
  at.y += liftUnits;
  // The whole pill stays on the screen, also over a plot at its edge.
  const host::Vec2 size = rect->size(), room = canvas->size();
  const float halfWidth = size.x * 0.5f;
  at.x = std::clamp(at.x, halfWidth + edgeUnits, std::max(halfWidth + edgeUnits, room.x - halfWidth - edgeUnits));
  // The upper limit leaves riseUnits free, so the pill is still on the canvas when its rise ends.
  // The inner max keeps the clamp's bounds in order on a canvas too small for the pill.
  at.y = std::clamp(at.y, edgeUnits, std::max(edgeUnits, room.y - size.y - riseUnits - edgeUnits));
  rect->setAnchors({0, 0}, {0, 0});
  rect->setPivot({0.5f, 0});
  rect->setAnchoredPosition(at);
}

}  // namespace layout::farm
