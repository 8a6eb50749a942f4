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
  /// The picture on screen may be gone (the window uncovered, resized, restored or focused, the
  /// renderer's targets lost): this frame is drawn even if it shows nothing new.
  bool pictureLost = false;
  SizeI screen;                        ///< the drawing surface's size this frame
  void clear() {
    pointers.clear();
    keys.clear();
    quitRequested = false;
    pictureLost = false;
  }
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
  /// Called once the frame begun by beginFrame is over: `drawn` tells whether it was drawn and
  /// presented or, showing the picture already on screen, left undrawn. A window may wait for
  /// its next frame more cheaply after an undrawn one.
  virtual void endFrame(bool drawn) { (void)drawn; }
  /// True for a platform whose every frame must be drawn, changed or not (a surface that does
  /// not keep its picture between frames; the benchmarks of drawing). The engine otherwise
  /// skips drawing a frame equal to the one on screen (host::FrameChanges).
  virtual bool drawsEveryFrame() const { return false; }
  /// Moving saves in and out, where the platform offers it; nullptr elsewhere.
  virtual SaveTransfer* saveTransfer() { return nullptr; }
  /// True where something round the game already asks a player holding the phone upright to
  /// turn it (the browser page's own notice), so the game draws no notice of its own.
  virtual bool showsPortraitNotice() const { return false; }
};

}  // namespace host
