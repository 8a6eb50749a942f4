#pragma once
// The mine on a keyboard: the space bar shoots the hook, as the "¡Lanzar!" button does. It also
// shows the end-of-level notice while the level screen is hidden (its time ran out, or dynamite
// ended it).
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class GanchoMov;

namespace layout::minigames {

class MineShootKey : public host::Component {
 public:
  host::Handle<GanchoMov> hook;
  /// The level screen, and the notice shown while it is hidden.
  host::ObjectRef level;
  host::ObjectRef endNotice;

 protected:
  void onFrame(const host::FrameStep& step) override;
};

}  // namespace layout::minigames
