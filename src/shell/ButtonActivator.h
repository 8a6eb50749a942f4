#pragma once
// The pause screen's back button: it is shown only when one of two screens is open, and
// pressing it closes the first of them that is shown and runs that screen's callbacks.
#include "host/core/CallbackList.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class ButtonActivator : public host::Component {
 public:
  /// The two screens the button closes (layout); either may be unset.
  host::ObjectRef checkObject1;
  host::ObjectRef checkObject2;
  /// Run after closing checkObject1, respectively checkObject2 (layout).
  host::CallbackList<> onClickEvent1;
  host::CallbackList<> onClickEvent2;

  /// Called by PauseMenu when the pause screen is shown: logs "Activando ButtonActivator" and
  /// shows this object exactly when checkObject1 or checkObject2 is shown (counting parents).
  void Actualizar();
  /// Bound to the button: hides the first shown of checkObject1, checkObject2 and runs its
  /// callbacks; nothing when neither is shown.
  void CheckAndActivate();
};
