#pragma once
// A waiting routine at work: every `interval` game seconds it shows or hides another object
// (the demo's sign over a crop). It lives on an object that stays shown, since hiding a
// routine's own object would stop it; it starts again whenever its object is shown.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/time/Routine.h"

namespace layout::demo {

class DemoBlinker : public host::Component {
 public:
  DemoBlinker(host::ObjectRef target, double interval);

  /// Times the target has been switched so far.
  int toggles() const { return toggles_; }

 protected:
  void onShow() override;

 private:
  host::Routine blink();
  host::ObjectRef target_;
  double interval_;
  int toggles_ = 0;
};

}  // namespace layout::demo
