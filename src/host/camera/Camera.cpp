/*
 * Converts between world and screen through a mapping rebuilt on each call, and registers the
 * camera with its scene while attached.
 */
#include "host/camera/Camera.h"

#include <cmath>

#include "host/engine/Engine.h"
#include "host/scene/Scene.h"

namespace host {

void Camera::setOrthographicSize(float halfHeight) {
  halfHeight_ = (std::isfinite(halfHeight) && halfHeight > 0.001f) ? halfHeight : 0.001f;
}

ScreenMapping Camera::mapping() const {
  const Vec3 c = object().position();
  ScreenMapping m;
  // With half-height 5 on 1280 x 720 and the camera at (2, 1), scale is 72 and the origin (496,
  // 432), so (2, 1) lands at (640, 360).
  m.scale = pixelsPerUnit();
  m.originX = screen_.w * 0.5f - c.x * m.scale;
  m.originY = screen_.h * 0.5f + c.y * m.scale;
  return m;
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
  const Vec2 p = mapping().toSpace(screen);
  return Vec3{p.x, p.y, object().position().z};
}

Vec2 Camera::worldToScreen(Vec3 world) const { return mapping().toScreen(world.xy()); }

Vec3 Camera::viewportToWorld(Vec2 viewport) const {
  return screenToWorld(Vec2{viewport.x * screen_.w, (1 - viewport.y) * screen_.h});
}

void Camera::onAttach() {
  scene().cameras().add(this);
  const SizeI screen = engine().renderer().outputSize();
  // An empty output keeps the previous size.
  if (screen.w > 0 && screen.h > 0) screen_ = screen;
}
void Camera::onDetach() { scene().cameras().remove(this); }

}  // namespace host
