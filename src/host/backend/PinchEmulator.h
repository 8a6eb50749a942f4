#pragma once
// Two-finger pinches for a desktop without a touch screen. The game zooms its camera when two
// touches spread apart or come together, so the mouse wheel and Ctrl + drag are turned into two
// synthetic fingers placed left and right of the cursor:
//  - each wheel step forwards spreads them by `spreadPerWheelStep` pixels (zoom in), each step
//    back brings them together (zoom out), the movement spread over a few frames; the fingers
//    go down on the first frame and lift one frame after the last movement (or as soon as
//    the closest or widest gap stops them);
//  - Ctrl + left button puts them down at the cursor; dragging up spreads them, dragging down
//    brings them together, pixel for pixel; releasing the button lifts them.
#include <cstdint>
#include <vector>

#include "host/input/PointerEvent.h"

namespace host::sdl {

class PinchEmulator {
 public:
  static constexpr std::int64_t kLeftFingerId = 1001;
  static constexpr std::int64_t kRightFingerId = 1002;

  struct Settings {
    float startGap = 200;             ///< pixels between the fingers when they go down
    float minGap = 20;                ///< the fingers never come closer than this
    float maxGap = 4000;              ///< nor further apart than this
    float spreadPerWheelStep = 12;    ///< pixels of spread per wheel step
    int framesPerWheelStep = 3;       ///< frames one step's movement takes (at least 1)
  };

  PinchEmulator() : PinchEmulator(Settings{}) {}
  explicit PinchEmulator(const Settings& settings);

  /// A wheel turn of `steps` (positive = away from the user = spread) with the cursor at (x, y)
  /// in screen pixels. Ignored while a Ctrl + drag pinch is held.
  void wheel(float steps, float x, float y);
  /// Ctrl + button down at (x, y); takes over the fingers of a wheel pinch still in progress.
  void beginDrag(float x, float y);
  /// The cursor moved to (x, y) while the Ctrl + drag pinch is held.
  void dragTo(float x, float y);
  /// The button was released: the fingers lift on the next frame.
  void endDrag();
  /// The window lost the pointer: the fingers are cancelled on the next frame.
  void cancel();
  /// Appends this frame's finger events; called once per frame after the window's events.
  void emit(std::vector<PointerEvent>& out);
  /// True while the fingers are down (or about to go down).
  bool active() const { return phase_ != Phase::Idle; }
  bool dragging() const { return active() && source_ == Source::Drag; }

 private:
  enum class Phase : std::uint8_t { Idle, GoingDown, Down, Lifting, Cancelling };
  enum class Source : std::uint8_t { Wheel, Drag };

  void push(std::vector<PointerEvent>& out, PointerEvent::Type type) const;
  float clampGap(float gap) const;

  Settings settings_;
  Phase phase_ = Phase::Idle;
  Source source_ = Source::Wheel;
  float centreX_ = 0, centreY_ = 0;
  float gap_ = 0;            // distance between the fingers as last emitted
  float targetGap_ = 0;      // where a drag wants them
  float pendingSpread_ = 0;  // wheel spread still to play out
  float dragAnchorY_ = 0, dragAnchorGap_ = 0;
};

}  // namespace host::sdl
