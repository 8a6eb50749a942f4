#pragma once
// Turns the window's SDL events into the host's frame input:
//  - the left mouse button is one finger, pointer id 0: button down = Down, motion while held
//    = Move, button up = Up (a lost focus while held = Cancel);
//  - real touches keep SDL's finger ids, moved up by kFingerIdBase so that they never meet the
//    mouse's id or the pinch fingers' ids; their normalised positions become pixels;
//  - the mouse events SDL makes up from touches (SDL_TOUCH_MOUSEID) are dropped, or every tap
//    would arrive twice;
//  - the wheel and Ctrl + drag become a two-finger pinch (PinchEmulator);
//  - Escape and the phone's back button are Key::Back; + and - (either row) Key::ZoomIn and
//    Key::ZoomOut; F3 Key::FrameCounter; the arrows and space Key::Left, Key::Right and
//    Key::Space; closing the window asks to quit;
//  - the window hidden, minimised or out of focus (or the phone's app sent to the background)
//    puts it in the background until it is shown, restored or focused again.
#include <SDL.h>

#include <cstdint>

#include "host/backend/PinchEmulator.h"
#include "host/platform/Platform.h"

namespace host::sdl {

class SdlInputTranslator {
 public:
  static constexpr std::int64_t kMousePointerId = 0;
  static constexpr std::int64_t kFingerIdBase = std::int64_t(1) << 40;

  SdlInputTranslator() = default;
  explicit SdlInputTranslator(const PinchEmulator::Settings& pinch) : pinch_(pinch) {}

  /// The window's size in SDL's window coordinates and the drawing surface's size in pixels
  /// (they differ on high-density screens); set before the frame's events.
  void setSurface(SizeI windowSize, SizeI pixelSize);
  /// Adds what one event means to `input`.
  void handle(const SDL_Event& event, FrameInput& input);
  /// Adds the frame's synthetic pinch fingers; once per frame, after the last event.
  void finishFrame(FrameInput& input);

  bool mouseHeld() const { return mouseHeld_; }
  /// True while the window is hidden, minimised or out of focus: nobody is playing.
  bool inBackground() const { return hidden_ || minimised_ || !focused_ || appInBackground_; }
  /// True once after the window was shown, uncovered, restored, focused or resized: what it showed
  /// may be gone and must be drawn again.
  bool takeExposed() {
    const bool e = exposed_;
    exposed_ = false;
    return e;
  }

 private:
  float toPixelsX(float windowX) const { return windowX * scaleX_; }
  float toPixelsY(float windowY) const { return windowY * scaleY_; }
  void handleWindowEvent(const SDL_WindowEvent& e, FrameInput& input);
  void handleButton(const SDL_MouseButtonEvent& e, bool down, FrameInput& input);

  PinchEmulator pinch_;
  SizeI windowSize_{1, 1};
  float scaleX_ = 1, scaleY_ = 1;
  bool mouseHeld_ = false;
  bool ctrlHeld_ = false;
  float mouseX_ = 0, mouseY_ = 0;  // last known cursor, pixels
  bool hidden_ = false, minimised_ = false, focused_ = true, appInBackground_ = false;
  bool exposed_ = false;
};

}  // namespace host::sdl
