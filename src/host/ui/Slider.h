#pragma once
// A horizontal slider with a value from 0 to 1. Dragging a finger on it (or on its children)
// sets the value from the finger's horizontal place in the slider's rectangle. Listeners hear
// every change of the value, whoever made it, except through setValueWithoutNotify.
#include "host/core/CallbackList.h"
#include "host/scene/ObjectRef.h"
#include "host/ui/Widget.h"

namespace host {

class ImageWidget;

class Slider : public Widget {
 public:
  /// Called with the new value after each change.
  CallbackList<float> onValueChanged;

  /// Shows the value as its fill amount (optional).
  Handle<ImageWidget> fillImage;
  /// Moved along the slider to the value (optional); its anchors are set.
  Handle<RectLayout> handleRect;

  float value() const { return value_; }
  /// Sets the value (clamped to 0..1, NaN refused) and tells the listeners when it changed.
  void setValue(float value);
  /// Sets the value without telling anyone (the look still follows).
  void setValueWithoutNotify(float value);
  bool interactable = true;

  bool handlesPointer() const override { return true; }
  void pointerDown(const UiPointer& p) override;
  void pointerDrag(const UiPointer& p) override;

 private:
  void fromPointer(const UiPointer& p);
  void refreshLook();
  float value_ = 0;
};

}  // namespace host
