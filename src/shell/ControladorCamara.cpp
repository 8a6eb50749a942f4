#include "shell/ControladorCamara.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "shell/UIManager.h"

namespace {

// The number of fingers down (began, moved or stationary) and the first two of them.
int Abajo(const host::Input& input, const host::Touch** first = nullptr, const host::Touch** second = nullptr) {
  int n = 0;
  for (const host::Touch& t : input.touches()) {
    if (!t.down()) continue;
    if (n == 0 && first) *first = &t;
    if (n == 1 && second) *second = &t;
    ++n;
  }
  return n;
}

}  // namespace

void ControladorCamara::onStart() {
  if (!mainCamera) mainCamera = host::Handle<host::Camera>(getComponent<host::Camera>());
  if (!mainCamera) host::log::warning("ControladorCamara: falta la cámara (mainCamera).");
}

host::Camera* ControladorCamara::Camara() { return mainCamera.get(); }

void ControladorCamara::onFrame(const host::FrameStep& step) {
  if (UIManager::BlockMovement) return;
  step_ = step.step;
  const host::Input& input = engine().input();
  if (Abajo(input) == 1) HandleDrag();
  HandleZoom();
  if (input.keyPressed(host::Key::ZoomIn)) ZoomCamera(keyZoomStep);
  if (input.keyPressed(host::Key::ZoomOut)) ZoomCamera(-keyZoomStep);
}

void ControladorCamara::HandleDrag() {
  host::Camera* camera = Camara();
  const host::Input& input = engine().input();
  const host::Touch* first = nullptr;
  if (!camera || Abajo(input, &first) != 1) return;
  const host::Touch& touch = *first;
  if (touch.overUI) return;  // a finger on a button or a slider is the screen's, not the map's
  if (touch.claimed) return;  // a map gesture of its own (a drag tending crops)
  if (touch.phase == host::TouchPhase::Began) {
    touchStart = camera->screenToWorld(touch.position);
  } else if (touch.phase == host::TouchPhase::Moved) {
    MoveCamera(touchStart - camera->screenToWorld(touch.position));
    // Where the camera could follow, the grabbed point is under the finger again and this
    // changes nothing; at a bound it re-grabs the point now under the finger, so that dragging
    // back moves the camera at once instead of after the finger makes up the overshoot.
    touchStart = camera->screenToWorld(touch.position);
    MarcarArrastre(touch);
  }
}

void ControladorCamara::MarcarArrastre(const host::Touch& touch) {
  if (touch.dragged) return;
  const float scale = static_cast<float>(engine().input().screenHeight()) / 720.0f;
  const host::Vec2 moved = touch.position - touch.startPosition;
  if (std::hypot(moved.x, moved.y) > dragThreshold * scale) engine().input().markDragged(touch.id);
}

void ControladorCamara::HandleZoom() {
  const host::Input& input = engine().input();
  const host::Touch* dos[2] = {nullptr, nullptr};
  if (Abajo(input, &dos[0], &dos[1]) != 2) return;
  const host::Touch& a = *dos[0];
  const host::Touch& b = *dos[1];
  if (a.overUI || b.overUI) return;
  const host::Vec2 now = a.position - b.position;
  const host::Vec2 before = (a.position - a.delta) - (b.position - b.delta);
  const float current = std::hypot(now.x, now.y);
  const float previous = std::hypot(before.x, before.y);
  if (current != previous) ZoomCamera((current - previous) * zoomSpeed * step_);
}

void ControladorCamara::MoveCamera(host::Vec3 direction) {
  host::Camera* camera = Camara();
  if (!camera) return;
  const host::Vec3 at = camera->object().position();
  camera->object().setPosition(host::Vec3{std::clamp(at.x + direction.x, minX, std::max(minX, maxX)),
                                          std::clamp(at.y + direction.y, minY, std::max(minY, maxY)),
                                          at.z + direction.z});
}

void ControladorCamara::ZoomCamera(float increment) {
  host::Camera* camera = Camara();
  if (!camera || !std::isfinite(increment)) return;
  camera->setOrthographicSize(
      std::clamp(camera->orthographicSize() - increment, minZoom, std::max(minZoom, maxZoom)));
}
