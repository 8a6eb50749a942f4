#include "host/ui/UiScale.h"

#include <algorithm>

namespace host {

UiScale::Step UiScale::step(TextScale scale) {
  switch (scale) {
    case TextScale::Small: return Step{1.0f, 0.0f, {0, 0}};
    // 12 pixels for the smallest text; the tallest panels (640 units and their margins) and the
    // widest (the daily reward, 1100) keep their room, which on a 360-pixel-high screen is
    // exactly the scale that gives 12 pixels.
    case TextScale::Normal: return Step{1.0f, 12.0f, {1120, 660}};
    // A fifth larger everywhere, 14.4 pixels on a small screen; panels too tall for the
    // smaller canvas shrink to fit it (see the farm's panels).
    case TextScale::Large: return Step{1.2f, 14.4f, {880, 500}};
  }
  return Step{1.0f, 0.0f, {0, 0}};
}

void UiScale::set(TextScale scale) {
  if (scale == current_) return;
  current_ = scale;
  ++generation_;
}

float UiScale::expandScale(SizeI screen, SizeI reference, TextScale scale) {
  if (screen.w <= 0 || screen.h <= 0 || reference.w <= 0 || reference.h <= 0) return 1;
  const float plain = std::min(float(screen.w) / float(reference.w), float(screen.h) / float(reference.h));
  return raise(plain, screen, scale);
}

float UiScale::raise(float plain, SizeI screen, TextScale scale) {
  if (!(plain > 0) || screen.w <= 0 || screen.h <= 0) return plain;
  const Step s = step(scale);
  float wanted = std::max(plain * s.factor, s.smallestPixels / kSmallestText);
  // The raise stops where the canvas would hold less than the panels need...
  if (s.minimumCanvas.w > 0) wanted = std::min(wanted, float(screen.w) / float(s.minimumCanvas.w));
  if (s.minimumCanvas.h > 0) wanted = std::min(wanted, float(screen.h) / float(s.minimumCanvas.h));
  // ...but never below the plain scale: a step never makes anything smaller.
  return std::max(plain, wanted);
}

std::string_view UiScale::name(TextScale scale) {
  switch (scale) {
    case TextScale::Small: return "small";
    case TextScale::Normal: return "normal";
    case TextScale::Large: return "large";
  }
  return "normal";
}

std::optional<TextScale> UiScale::fromName(std::string_view name) {
  for (TextScale s : {TextScale::Small, TextScale::Normal, TextScale::Large})
    if (UiScale::name(s) == name) return s;
  return std::nullopt;
}

std::string_view UiScale::caption(TextScale scale) {
  switch (scale) {
    case TextScale::Small: return "Texto: Pequeño";
    case TextScale::Normal: return "Texto: Normal";
    case TextScale::Large: return "Texto: Grande";
  }
  return "Texto: Normal";
}

TextScale UiScale::next(TextScale scale) {
  switch (scale) {
    case TextScale::Small: return TextScale::Normal;
    case TextScale::Normal: return TextScale::Large;
    case TextScale::Large: return TextScale::Small;
  }
  return TextScale::Normal;
}

}  // namespace host
