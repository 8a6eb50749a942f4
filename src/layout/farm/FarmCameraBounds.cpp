#include "layout/farm/FarmCameraBounds.h"

#include <algorithm>

#include "host/camera/Camera.h"
#include "host/scene/GameObject.h"
#include "layout/farm/FarmScene.h"
#include "shell/ControladorCamara.h"

namespace layout::farm {
namespace {

// The pan range along one axis for a land from `low` to `high` seen `half` units either side of
// the centre: the centre as far as shows the edge, or the land's middle when it fits whole.
void Range(float low, float high, float half, float& min, float& max) {
  min = low + half;
  max = high - half;
  if (min > max) min = max = (low + high) / 2;
}

}  // namespace

void FarmCameraBounds::onStart() {
  host::Camera* camera = getComponent<host::Camera>();
  if (!camera) return;
  Fit(camera->aspect());
  if (ControladorCamara* c = controller.get()) camera->setOrthographicSize(c->maxZoom);  // the whole farm
}

void FarmCameraBounds::onFrame(const host::FrameStep&) {
  host::Camera* camera = getComponent<host::Camera>();
  if (camera && camera->aspect() != aspect_) Fit(camera->aspect());
}

void FarmCameraBounds::Fit(float aspect) {
  ControladorCamara* c = controller.get();
  host::Camera* camera = getComponent<host::Camera>();
  if (!c || !camera || !(aspect > 0)) return;
  const bool allTheWayOut = aspect_ > 0 && camera->orthographicSize() >= c->maxZoom;
  aspect_ = aspect;
  c->maxZoom = std::max(halfHeight, (land.right - land.left) / (2 * aspect));
  c->minZoom = std::min(closestHalfHeight, c->maxZoom);
  Range(land.left, land.right, c->minZoom * aspect, c->minX, c->maxX);
  Range(land.bottom, land.top, c->minZoom, c->minY, c->maxY);
  if (allTheWayOut) camera->setOrthographicSize(c->maxZoom);
  // Moves and zooms by nothing: whatever lies outside the new bounds comes back inside.
  c->MoveCamera(host::Vec3{});
  c->ZoomCamera(0);
}

ControladorCamara& addFarmCameraControls(host::GameObject& cameraObject) {
  auto& controller = cameraObject.addComponent<ControladorCamara>();
  controller.zoomSpeed = kZoomSpeed;
  controller.keyZoomStep = kZoomKeyStep;
  auto& bounds = cameraObject.addComponent<FarmCameraBounds>(kCameraHalfHeight, kClosestHalfHeight, kFarmLand);
  bounds.controller = host::Handle<ControladorCamara>(controller);
  return controller;
}

}  // namespace layout::farm
