#pragma once

namespace host {

/// A rectangle in pixels with integer corners (texture regions).
struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const RectI&) const = default;
};

/// A rectangle in screen pixels, origin at the top-left of the window, y pointing down.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool operator==(const RectF&) const = default;
};

/// A size in pixels.
struct SizeI {
  int w = 0, h = 0;
  bool operator==(const SizeI&) const = default;
};

/// The largest side of a window or a frame, from the command line or a recording alike: no
/// phone or desktop screen needs more, and a 4096 x 4096 frame is 64 MB of pixels already.
constexpr int kMaxFrameSide = 4096;

}  // namespace host
