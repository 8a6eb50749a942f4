#pragma once
// The warning of a crop about to wither: in its last seconds of grace the thirsty crop's water
// sign pulses (grows and shrinks), so the danger shows by shape and movement, not by colour, and
// it never gets smaller on screen than a fixed share of the screen's height, so it can be seen
// from the farthest zoom and on a small phone. It sits on the sign's own picture holder; the
// farm controller, which knows the crop's time, tells it each frame how long the crop has left
// (Avisar). Nothing changes for the rules of withering: this only draws.
#include "host/scene/Component.h"

class AvisoMarchitar : public host::Component {
 public:
  /// The warning starts this many game seconds before the crop withers (6 real seconds at
  /// the farm's scale of 60, a third of the grace).
  static constexpr float kSegundosAviso = 360;
  /// One pulse, in real seconds (it beats alike while the game is paused or slowed).
  static constexpr float kPeriodoPulso = 0.8f;
  /// The pulse swells the sign up to this much above its size.
  static constexpr float kAmplitudPulso = 0.3f;
  /// While it warns the sign is at least this share of the screen's height, and at least
  /// kPixelesMinimos screen pixels.
  static constexpr float kFraccionMinima = 1.0f / 12.0f;
  static constexpr float kPixelesMinimos = 32;

  /// Height of the sign's picture in world units (layout).
  float alturaMundo = 1;

  /// The crop withers in `segundosRestantes` game seconds: the sign warns while that is at
  /// most kSegundosAviso. The farm calls it every frame of the warning.
  void Avisar(float segundosRestantes);
  /// True while the last Avisar put the sign in its warning.
  bool Avisando() const { return restante_ <= kSegundosAviso; }
  /// The scale the sign has now (1 when it does not warn).
  float EscalaActual() const { return escala_; }

  /// The pulse's scale `reloj` real seconds into the warning of a crop with
  /// `segundosRestantes` game seconds left: 1 outside the warning, between 1 and
  /// 1 + kAmplitudPulso inside it, starting at 1.
  static float Pulso(float segundosRestantes, float reloj);
  /// How much the sign must grow to be at least its minimum size on a screen `altoPantalla`
  /// pixels high drawn at `pixelesPorUnidad` (never less than 1).
  static float EscalaMinima(float pixelesPorUnidad, float altoPantalla, float alturaMundo);

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  void Aplicar(float escala);
  float restante_ = kSegundosAviso * 2;
  float reloj_ = 0;
  float escala_ = 1;
};
