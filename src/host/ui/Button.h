#pragma once
// A button: a touch that goes down on it and comes up over it again runs its press callbacks.
// It reacts to touches on its own object's raycast targets and on those of its children (its
// image, its label). While a finger holds it down it shows its pressed look; when not
// interactable it shows its disabled look, takes touches (they do not reach the map) and runs
// nothing.
#include "host/core/CallbackList.h"
#include "host/render/Color.h"
#include "host/scene/ObjectRef.h"
#include "host/ui/Widget.h"

namespace host {

class ImageWidget;

class Button : public Widget {
 public:
  /// Callbacks run in the order added when the button is pressed.
  CallbackList<> onClick;

  /// Tints laid over the target image for each look.
  Color normalTint{255, 255, 255, 255};
  Color pressedTint{200, 200, 200, 255};
  Color disabledTint{160, 160, 160, 200};
  /// The image that shows the looks; the object's own ImageWidget when not set.
  Handle<ImageWidget> target;

  bool interactable() const { return interactable_; }
  /// Turns presses on or off; off also lets go of a press in progress.
  void setInteractable(bool interactable);
  /// True while a finger holds the button down.
  bool pressed() const { return pressed_; }

  /// Runs the callbacks as a press would, if the button is shown, enabled and interactable;
  /// returns whether it did.
  bool click();

  bool handlesPointer() const override { return true; }
  void pointerDown(const UiPointer& p) override;
  void pointerUp(const UiPointer& p, bool inside) override;

 protected:
  void onStart() override;
  void onShow() override;
  void onHide() override;

 private:
  void refreshLook();
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace host
