/*
 * Turns a finger's position into a value from 0 to 1, moves the fill and handle to match, then
 * tells the listeners.
 */
#include "host/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"

namespace host {

void Slider::setValue(float value) {
  // NaN would pass through the clamp and never equal value_, so it has to be stopped here.
  if (!std::isfinite(value)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  if (value == value_) return;
  value_ = value;
  refreshLook();
  onValueChanged.invoke("Slider", value_);
}

void Slider::setValueWithoutNotify(float value) {
  if (!std::isfinite(value)) return;
  value_ = std::clamp(value, 0.0f, 1.0f);
  refreshLook();
}

void Slider::pointerDown(const UiPointer& p) { fromPointer(p); }
void Slider::pointerDrag(const UiPointer& p) { fromPointer(p); }

void Slider::fromPointer(const UiPointer& p) {
  if (!interactable || !isLive()) return;
  Vec2 local;
  if (!rect().screenToLocal(p.screen, local)) return;
  const RectF r = rect().localRect();
  if (r.w <= 0) return;
  // In a 200-unit slider with a centred pivot, local x 50 gives (50 + 100) / 200 = 0.75; setValue
  // clamps a finger dragged past either end.
  setValue((local.x - r.x) / r.w);
}

void Slider::refreshLook() {
  if (ImageWidget* fill = fillImage.get()) fill->fillAmount = value_;
  if (RectLayout* h = handleRect.get()) {
    const Vec2 amin = h->anchorMin(), amax = h->anchorMax();
    h->setAnchors(Vec2{value_, amin.y}, Vec2{value_, amax.y});
  }
}

}  // namespace host
