#pragma once
// The fishing screen's start button: shows the round and hides itself (or whatever the layout
// names).
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class beginButton : public host::Component {
 public:
  /// Either may stay empty (layout).
  host::ObjectRef objectToActivate;
  host::ObjectRef buttonToHide;

  /// Bound to the start button: shows objectToActivate, then hides buttonToHide.
  void OnButtonClick();
};
