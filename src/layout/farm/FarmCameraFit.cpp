/*
 * Derives the camera's half-height from its current aspect, writing it only on a change.
 */
#include "layout/farm/FarmCameraFit.h"

#include <algorithm>

#include "host/camera/Camera.h"

namespace layout::farm {

void FarmCameraFit::Fit() {
  host::Camera* camera = getComponent<host::Camera>();
  if (!camera || camera->aspect() <= 0) return;
  // With width 16 and halfHeight 4.5, a 4:3 screen needs 6.
  const float wanted = std::max(halfHeight, width / (2 * camera->aspect()));
  if (camera->orthographicSize() != wanted) camera->setOrthographicSize(wanted);
}

}  // namespace layout::farm
