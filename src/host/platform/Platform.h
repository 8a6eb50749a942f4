#pragma once
// A way of running the game: the window or the headless driver. The engine's frame loop asks
// the platform for each frame's real time step and input, and draws and plays through it.
#include <vector>

#include "host/audio/AudioDevice.h"
#include "host/input/PointerEvent.h"
#include "host/platform/SaveTransfer.h"
#include "host/render/Geometry.h"
#include "host/render/Renderer.h"

namespace host {

/// What happened outside the game since the last frame.
struct FrameInput {
  std::vector<PointerEvent> pointers;  ///< in arrival order
  std::vector<Key> keys;               ///< keys pressed (not released) this frame
  bool quitRequested = false;          ///< the window was closed
  SizeI screen;                        ///< the drawing surface's size this frame
  void clear() { pointers.clear(); keys.clear(); quitRequested = false; }
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual Renderer& renderer() = 0;
  virtual AudioDevice& audio() = 0;
  /// Waits for the next frame as paced (vsync or target rate for the window, nothing for
  /// headless), fills `input` and returns the real seconds since the previous frame.
  virtual double beginFrame(FrameInput& input) = 0;
  /// Frame pacing: vertical-sync count (0 = off) and target frames per second (<= 0 = free).
  virtual void setFramePacing(int vsyncCount, int targetFps) = 0;
  /// Moving saves in and out, where the platform offers it; nullptr elsewhere.
  virtual SaveTransfer* saveTransfer() { return nullptr; }
  /// True where something round the game already asks a player holding the phone upright to
  /// turn it (the browser page's own notice), so the game draws no notice of its own.
  virtual bool showsPortraitNotice() const { return false; }
};

}  // namespace host
