#pragma once
// What a press or a tap on an object's area carries.
#include <cstdint>

#include "host/core/Vec.h"

namespace host {

class GameObject;

/// onPress: a touch went down on the object (the topmost area under the finger belongs to it),
/// and the touch was not taken by a screen widget. onTap: that same touch came up again while
/// the object was still the topmost one under the finger (however long it was held).
struct PressEvent {
  std::int64_t touchId = 0;  ///< -1 for a press made by a script (Engine::press)
  Vec2 screen;               ///< where the finger was, in screen pixels
  Vec3 world;                ///< the same point in the world, through the main camera
};

}  // namespace host
