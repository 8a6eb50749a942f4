#pragma once
// Keeps a button pressable only while a condition holds (the seed picker's "Plantar" waits for a
// seed to be chosen), so its disabled look tells the player what is missing. Checked every
// frame while the button is shown.
#include <functional>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
}

namespace layout::farm {

class InteractableWhen : public host::Component {
 public:
  InteractableWhen(host::Handle<host::Button> button, std::function<bool()> condition)
      : target(std::move(button)), holds(std::move(condition)) {}

  host::Handle<host::Button> target;
  std::function<bool()> holds;

  /// Makes the button pressable exactly when the condition holds now.
  void Refresh();

 protected:
  void onShow() override { Refresh(); }
  void onFrame(const host::FrameStep&) override { Refresh(); }
};

}  // namespace layout::farm
