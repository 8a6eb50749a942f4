#pragma once
// Taps of the fishing screen: a touch that begins on the left half of the screen tries the left
// lane's zones, one on the right half the right lane's. On a keyboard the left and right arrow
// keys are the two halves.
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class Hitbox;
class ResultDisplay;

class InputManager : public host::Component {
 public:
  /// The zones of each lane, tried in this order (layout).
  std::vector<host::Handle<Hitbox>> leftHitboxes;
  std::vector<host::Handle<Hitbox>> rightHitboxes;
  /// Shows the quality of a tapped catch; may stay empty.
  host::Handle<ResultDisplay> resultDisplay;

  /// One tap on one side: every zone of the list catches its current fish of that lane.
  void CheckHit(const std::vector<host::Handle<Hitbox>>& hitboxes, bool isLeft);

 protected:
  void onFrame(const host::FrameStep& step) override;
};
