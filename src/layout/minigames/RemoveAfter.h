#pragma once
// Removes its object a while after it appears (the mine's explosion), in real seconds so a
// paused or slowed game still clears it.
#include "host/scene/Component.h"

namespace layout::minigames {

class RemoveAfter : public host::Component {
 public:
  explicit RemoveAfter(double seconds) : seconds(seconds) {}
  double seconds;

 protected:
  void onShow() override;
};

}  // namespace layout::minigames
