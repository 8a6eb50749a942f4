/*
 * Turns pointer events into clicks and tints the target image to match, calling refreshLook after
 * each change to the pressed or interactable flag.
 */
#include "host/ui/Button.h"

#include "host/ui/ImageWidget.h"

namespace host {

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) pressed_ = false;
  refreshLook();
}

bool Button::click() {
  if (!isLive() || !interactable_) return false;
  onClick.invoke("Button");
  return true;
}

void Button::pointerDown(const UiPointer&) {
  if (!interactable_) return;
  pressed_ = true;
  refreshLook();
}

void Button::pointerUp(const UiPointer&, bool inside) {
  const bool wasPressed = pressed_;
  // Cleared before click() so callbacks see the button released; wasPressed is false if hiding or
  // disabling dropped the press meanwhile.
  pressed_ = false;
  refreshLook();
  if (wasPressed && inside) click();
}

void Button::onStart() {
  if (!target) target = Handle<ImageWidget>(object().getComponent<ImageWidget>());
  refreshLook();
}

void Button::onShow() { refreshLook(); }

void Button::onHide() {
  pressed_ = false;
  refreshLook();
}

void Button::refreshLook() {
  ImageWidget* img = target.get();
  // Covers calls before onStart has set target; hasObject() keeps this usable on an unattached
  // button.
  if (!img && hasObject()) img = object().getComponent<ImageWidget>();
  if (!img) return;
  img->stateTint = !interactable_ ? disabledTint : (pressed_ ? pressedTint : normalTint);
}

}  // namespace host
