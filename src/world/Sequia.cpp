/*
 * Runs the drought's overlay with two fade flags, each with its own elapsed time. onShow starts
 * the fade-in and schedules FinSequia, which hands over to the fade-out in onFrame. The last frame
 * clears the flag and hides the object.
 */
#include "world/Sequia.h"

#include <algorithm>

#include "host/render/SpriteRenderer.h"
#include "host/ui/ImageWidget.h"

namespace {
// A duration of zero or less counts as already complete, which also avoids dividing by it.
float Fraccion(double elapsed, float duracion) {
  return duracion > 0 ? std::clamp(static_cast<float>(elapsed / duracion), 0.0f, 1.0f) : 1.0f;
}
}  // namespace

void Sequia::onCreate() {
  if (host::GameObject* v = sequiaVisual.get()) {
    sr = host::Handle<host::SpriteRenderer>(v->getComponentInChildren<host::SpriteRenderer>(true));
    if (!sr) imagen = host::Handle<host::ImageWidget>(v->getComponentInChildren<host::ImageWidget>(true));
  }
  SetAlpha(0);
  MostrarVisual(false);
}

void Sequia::onShow() {
  MostrarVisual(true);
  SetAlpha(0);
  sequia = true;
  fadeIn_ = true;
  fadeOut_ = false;
  elapsedIn_ = 0;
  fin_ = callAfter(duracionEvento, [this] { FinSequia(); });
}

void Sequia::onHide() {
  fin_.cancel();
  fadeIn_ = fadeOut_ = false;
  SetAlpha(0);
  MostrarVisual(false);
  sequia = false;
}

void Sequia::FinSequia() {
  fadeIn_ = false;  // the fade-out takes over from the alpha reached
  fadeOut_ = true;
  // With the defaults the fade-in has only reached about 0.1 x 20 / 1000 = 0.002. Fading from
  // there, not from targetAlpha, avoids a jump in opacity.
  alphaInicial_ = alpha_;
  elapsedOut_ = 0;
}

void Sequia::onFrame(const host::FrameStep& step) {
  if (fadeIn_) {
    if (elapsedIn_ >= fadeDuration) {
      SetAlpha(targetAlpha);
      fadeIn_ = false;
    } else {
      elapsedIn_ += step.step;
      SetAlpha(targetAlpha * Fraccion(elapsedIn_, fadeDuration));
    }
  }
  if (fadeOut_) {
    // The step that reaches the duration already brings the alpha to 0; the drought itself ends
    // one frame later, in the other branch.
    if (elapsedOut_ < fadeDuration) {
      elapsedOut_ += step.step;
      SetAlpha(alphaInicial_ * (1.0f - Fraccion(elapsedOut_, fadeDuration)));
    } else {
      fadeOut_ = false;
      SetAlpha(0);
      sequia = false;
      MostrarVisual(false);
      object().setActive(false);
    }
  }
}

void Sequia::SetAlpha(float a) {
  alpha_ = a;
  if (host::SpriteRenderer* s = sr.get()) s->setAlpha(a);
  if (host::ImageWidget* i = imagen.get()) i->setAlpha(a);
}

void Sequia::MostrarVisual(bool mostrar) {
  if (host::GameObject* v = sequiaVisual.get()) v->setActive(mostrar);
}
