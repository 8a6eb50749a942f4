/*
 * Turns the time a crop has left into a scale for its sign. Avisar stores that time; each frame
 * onFrame advances the clock, multiplies the pulse by the minimum-size factor and passes the
 * product to Aplicar. Outside the warning the same path brings the scale back to 1.
 */
#include "farm/AvisoMarchitar.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/camera/Camera.h"
#include "host/engine/Engine.h"

void AvisoMarchitar::Avisar(float segundosRestantes) {
  // Written as a negation so that NaN also counts as no warning; the 720 stored then keeps
  // Avisando false.
  if (!(segundosRestantes <= kSegundosAviso)) {
    restante_ = kSegundosAviso * 2;
    return;
  }
  if (!Avisando()) reloj_ = 0;  // every warning starts at the sign's own size
  restante_ = segundosRestantes;
}

float AvisoMarchitar::Pulso(float segundosRestantes, float reloj) {
  if (!(segundosRestantes <= kSegundosAviso) || !std::isfinite(reloj)) return 1;
  const float fase = 2 * std::numbers::pi_v<float> * reloj / kPeriodoPulso;
  // At 0 s the cosine is 1 and the scale 1; at 0.4 s, half a period, it is -1 and the scale 1.3.
  return 1 + kAmplitudPulso * (0.5f - 0.5f * std::cos(fase));
}

float AvisoMarchitar::EscalaMinima(float pixelesPorUnidad, float altoPantalla, float alturaMundo) {
  const float alto = pixelesPorUnidad * alturaMundo;
  if (!(alto > 0)) return 1;
  // On a screen 720 pixels high the minimum is 60, so a sign drawn 40 pixels high gets 1.5.
  const float minimo = std::max(kPixelesMinimos, altoPantalla * kFraccionMinima);
  return std::max(1.0f, minimo / alto);
}

void AvisoMarchitar::onFrame(const host::FrameStep& step) {
  if (!Avisando()) {
    Aplicar(1);
    return;
  }
  reloj_ += step.realStep;
  float minima = 1;
  if (const host::Camera* camera = engine().mainCamera())
    minima = EscalaMinima(camera->pixelsPerUnit(), static_cast<float>(camera->screenSize().h), alturaMundo);
  Aplicar(Pulso(restante_, reloj_) * minima);
}

void AvisoMarchitar::Aplicar(float escala) {
  if (escala == escala_) return;  // a resting sign is not touched
  escala_ = escala;
  object().setLocalScale({escala, escala});
}
