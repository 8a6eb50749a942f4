#pragma once
// One finger (or the mouse) on the screen, as the game sees it during one frame.
#include <cstdint>

#include "host/core/Vec.h"

namespace host {

enum class TouchPhase : std::uint8_t {
  Began,       ///< went down in this frame
  Moved,       ///< down, and moved in this frame
  Stationary,  ///< down, and did not move in this frame
  Ended,       ///< lifted in this frame (reported for exactly this one frame)
  Canceled,    ///< taken away by the system in this frame (reported for this frame only)
};

struct Touch {
  std::int64_t id = 0;       ///< stable while the finger is down; the mouse is 0
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;             ///< screen pixels, origin top-left, y down
  Vec2 delta;                ///< movement in this frame, in screen pixels (0 when it began)
  Vec2 startPosition;        ///< where it went down
  double startRealTime = 0;  ///< real clock when it went down
  bool overUI = false;       ///< it went down on a screen widget, which took it
  bool dragged = false;      ///< a component took it as a drag (the camera's pan): it is no tap
  bool claimed = false;      ///< a map component took it as its own: camera and others leave it

  /// True while the finger is on the screen (began, moved or stationary).
  bool down() const {
    return phase == TouchPhase::Began || phase == TouchPhase::Moved ||
           phase == TouchPhase::Stationary;
  }
};

}  // namespace host
