#pragma once
// Decides, frame by frame, whether the frame just built has to be drawn. Drawing and presenting
// a whole frame is by far the costliest part of an idle frame (most of a core in software at
// 1280x720 and 120 frames a second), and an idle farm builds the same list again and again. The
// frame is drawn when
//   - its list differs from the one drawn last: any command, the texts' contents (a label that
//     keeps its string object but changes what it says), the clear colour or the screen size;
//     the camera is in every world command's place and size;
//   - the picture on screen may be gone (invalidate(): the window was uncovered, resized,
//     restored or focused, or the renderer lost its targets);
//   - kSafetyRedrawSeconds of real time have passed since the last drawing: whatever a
//     comparison of lists cannot see (a driver that loses a window's pixels without telling)
//     is mended within that time.
// Game logic is not touched by any of it: every frame still runs; only drawing is spared.
// The list drawn last is kept as a copy, texts included (a label's own string may change or go
// away), in vectors and strings that keep their capacity, so a steady frame allocates nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "host/render/Color.h"
#include "host/render/DrawList.h"
#include "host/render/Geometry.h"

namespace host {

class FrameChanges {
 public:
  /// The longest an unchanged picture stays on screen without being drawn again.
  static constexpr double kSafetyRedrawSeconds = 2.0;

  /// True when the frame must be drawn (see the top of this file); it is then remembered as the
  /// frame on screen. `now` is the real clock in seconds.
  bool mustDraw(const DrawList& list, Color clear, SizeI screen, double now);
  /// The picture on screen may be lost: the next frame is drawn whatever its list.
  void invalidate() { valid_ = false; }
  /// Whether `list` (with `clear` over a `screen`) is the picture drawn last.
  bool sameAsDrawn(const DrawList& list, Color clear, SizeI screen) const;

  /// Frames that mustDraw let through, and those it spared.
  std::uint64_t drawn() const { return drawn_; }
  std::uint64_t skipped() const { return skipped_; }

 private:
  void remember(const DrawList& list, Color clear, SizeI screen, double now);

  bool valid_ = false;
  std::vector<DrawCommand> shown_;
  std::vector<std::string> texts_;
  Color clear_;
  SizeI screen_;
  double drawnAt_ = 0;
  std::uint64_t drawn_ = 0;
  std::uint64_t skipped_ = 0;
};

}  // namespace host
