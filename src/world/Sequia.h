#pragma once
// The drought event: a tinted overlay fades in over the map and, after the event's length,
// fades out again. Its flag stays set from the start to the end of the fade-out.
//
// Its flag is read by the farm: while `sequia` is set, a harvest pays double and a watering
// costs 10 water instead of 5.
//
// The component sits on the drought's event object, hidden while idle. Showing the object
// starts the drought; the end of the fade-out hides its own object. Hiding the object from
// outside stops it at once: pending end cancelled, fades stopped, overlay cleared and hidden,
// flag cleared. Without an overlay the drought keeps the same timing and only counts the fades.
//
// When the fade-out begins while the fade-in still runs (a fade longer than the event, as with
// the defaults), the fade-out takes over from the alpha reached: the fade-in stops.
#include "host/core/ProcessState.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/time/Routine.h"

namespace host {
class ImageWidget;
class SpriteRenderer;
}  // namespace host

class Sequia : public host::Component {
 public:
  /// True while a drought runs, its fade-out included; false when the program starts, never
  /// saved.
  static inline bool sequia = false;

  /// The overlay laid over the map, with a tinted sprite (layout; may be absent).
  host::ObjectRef sequiaVisual;
  /// Time from the start until the fade-out begins, in game seconds.
  float duracionEvento = 20;
  /// Time the overlay takes to fade in, and again to fade out, in game seconds.
  float fadeDuration = 1000;
  /// Overlay opacity at the end of the fade-in, 0 to 1.
  float targetAlpha = 0.1f;
  /// The overlay's sprite, taken from sequiaVisual when the drought is set up.
  host::Handle<host::SpriteRenderer> sr;
  /// An overlay drawn on a screen canvas instead (a tinted image over the whole view, which
  /// costs a software renderer much less than a world picture stretched over the farm); taken
  /// from sequiaVisual when it has no sprite.
  host::Handle<host::ImageWidget> imagen;

  /// Keeps the overlay's colour and sets its alpha to `a` (0 to 1).
  void SetAlpha(float a);
  /// Starts the fade-out.
  void FinSequia();

  /// The overlay's alpha as last set.
  float alpha() const { return alpha_; }
  /// True while fading in / out.
  bool subiendo() const { return fadeIn_; }
  bool bajando() const { return fadeOut_; }

 protected:
  void onCreate() override;
  void onShow() override;
  void onHide() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void MostrarVisual(bool mostrar);

  host::RoutineHandle fin_;
  float alpha_ = 0, alphaInicial_ = 0;
  double elapsedIn_ = 0, elapsedOut_ = 0;
  bool fadeIn_ = false, fadeOut_ = false;

  static inline host::ProcessReset reset_{[] { sequia = false; }};
};
