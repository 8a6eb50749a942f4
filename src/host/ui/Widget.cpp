/*
 * Gives an attached widget its layout, and turns local rectangles and colours into the screen
 * values that draw commands take.
 */
#include "host/ui/Widget.h"

#include <algorithm>
#include <cmath>

#include "host/ui/RectLayout.h"

namespace host {

void Widget::onAttach() { object().ensureComponent<RectLayout>(); }

void Widget::toScreen(const RectF& local, const WorldPose& pose, const ScreenMapping& map,
                      RectF& dst, float& rotationCW) {
  // The centre is scaled, turned and moved in that order, so the rectangle swings about the
  // object's origin, not its own middle.
  const Vec2 centreLocal{(local.x + local.w * 0.5f) * pose.scale.x,
                         (local.y + local.h * 0.5f) * pose.scale.y};
  const Vec2 centre = map.toScreen(pose.position.xy() + rotateDegrees(centreLocal, pose.rotation));
  // abs keeps a mirrored object's size positive.
  const float w = std::abs(local.w * pose.scale.x) * map.scale;
  const float h = std::abs(local.h * pose.scale.y) * map.scale;
  dst = RectF{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
  rotationCW = -pose.rotation;  // counter-clockwise in a y-up space is clockwise negated
}

Color fadeColor(Color c, float alpha) {
  // Alpha 0.5 on 255 gives 127.5, stored as 128.
  const float a = std::clamp(alpha, 0.0f, 1.0f) * c.a;
  c.a = static_cast<std::uint8_t>(std::lround(a));
  return c;
}

}  // namespace host
