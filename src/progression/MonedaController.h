#pragma once
// The coin dropped over a harvested plot. Its animation (one of four, chosen by the farm with
// the integer "AnimacionSelector") calls IniciarAnimacion and, at its end, DesaparecerMoneda,
// through animation events of the same names.
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Animator;
}

class MonedaController : public host::Component {
 public:
  /// The coin's own animation controller, taken when first active.
  host::Handle<host::Animator> animator;

  /// Sets the trigger "Iniciar" (taking the animator first if it is still missing).
  void IniciarAnimacion();
  /// Destroys the coin object.
  void DesaparecerMoneda();

 protected:
  /// Takes the animator and listens to its events.
  void onStart() override;
  /// Stops listening to the animator.
  void onDestroy() override;

 private:
  host::Animator* TomarAnimator();
  std::uint64_t eventListener_ = 0;
};
