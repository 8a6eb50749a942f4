#pragma once
// The touch and key state of the current frame, built from the backend's raw pointer events.
// Rules, so that no tap is ever lost:
// - A touch that goes down and up within one frame is reported as Began in that frame and as
//   Ended in the next one.
// - A touch that ended (or was cancelled) is reported with that phase for exactly one frame,
//   then removed.
// - A new press with the id of a touch that is ending in this frame waits for the next frame.
// Touches keep the order in which they went down.
#include <cstdint>
#include <span>
#include <vector>

#include "host/input/PointerEvent.h"
#include "host/input/Touch.h"
#include "host/render/Geometry.h"

namespace host {

class Input {
 public:
  /// No touches, no keys, a 1280 x 720 screen until the first frame.
  Input();

  /// Builds this frame's state from the events since the last frame. The engine calls it.
  void beginFrame(const std::vector<PointerEvent>& events, const std::vector<Key>& keys,
                  SizeI screen, double realClock);

  /// Number of touches this frame, ended and cancelled ones included.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch `index` (0 = the one down longest); the index must be below touchCount().
  const Touch& touch(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  /// All touches of this frame.
  std::span<const Touch> touches() const { return touches_; }
  /// The touch with this id, or nullptr.
  const Touch* touchById(std::int64_t id) const;
  /// Mutable access for the engine (marks touches taken by widgets).
  Touch* touchByIdMutable(std::int64_t id);
  /// Marks a touch as a drag for the rest of its life (a camera pan): no tap handler should
  /// take it for a tap. Unknown ids are ignored.
  void markDragged(std::int64_t id) {
    if (Touch* t = find(id)) t->dragged = true;
  }
  /// Marks a touch as a map component's own gesture for the rest of its life (a touch that went
  /// down on a crop: a tap on it or a drag that tends the crops it crosses): the camera does not
  /// pan with it and the other map components do not take it for a tap. Unknown ids are ignored.
  void markClaimed(std::int64_t id) {
    if (Touch* t = find(id)) t->claimed = true;
  }

  /// True when the primary pointer (the first touch) went down in this frame.
  bool primaryPressedThisFrame() const {
    return !touches_.empty() && touches_[0].phase == TouchPhase::Began;
  }
  /// True when the primary pointer was lifted in this frame.
  bool primaryReleasedThisFrame() const {
    return !touches_.empty() && touches_[0].phase == TouchPhase::Ended;
  }
  /// The primary pointer's position (its last known position when no finger is down).
  Vec2 primaryPosition() const { return touches_.empty() ? lastPrimary_ : touches_[0].position; }

  /// True when `key` was pressed in this frame.
  bool keyPressed(Key key) const;

  /// Screen size in pixels.
  int screenWidth() const { return screen_.w; }
  int screenHeight() const { return screen_.h; }
  SizeI screenSize() const { return screen_; }

  /// Forgets every touch (a focus loss); the next frame starts empty.
  void reset();

 private:
  Touch* find(std::int64_t id);
  bool deferredAlready(std::int64_t id) const;

  std::vector<Touch> touches_;
  std::vector<PointerEvent> deferred_;   // events held for the next frame
  std::vector<PointerEvent> carry_;      // events to apply this frame (deferred + new)
  std::vector<std::int64_t> deferIds_;   // ids whose events wait for the next frame
  std::vector<Key> keys_;
  SizeI screen_{1280, 720};
  Vec2 lastPrimary_;
};

}  // namespace host
