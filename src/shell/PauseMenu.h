#pragma once
// The pause screen: while it is shown the game time scale is 0, so everything that counts game
// time stands still; hiding it puts back the scale that was in force when it opened.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class ButtonActivator;

class PauseMenu : public host::Component {
 public:
  /// The game time scale in force when the pause screen opened.
  float previousTimeScale = 1;
  /// The pause screen's back button (layout); refreshed each time the screen opens.
  host::Handle<ButtonActivator> buttonActivator;

 protected:
  /// Remembers the time scale, refreshes the back button, then sets the scale to 0.
  void onShow() override;
  /// Sets the time scale back to previousTimeScale.
  void onHide() override;
};
