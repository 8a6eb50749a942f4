#pragma once
// The HUD note under the level that says which world event runs and what it does, with the
// event's icon; hidden while no event runs.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}  // namespace host

namespace layout::farm {

class WeatherBanner : public host::Component {
 public:
  host::ObjectRef pill;
  host::Handle<host::Label> text;
  /// Icons shown with each event (children of the pill).
  host::ObjectRef rainIcon, droughtIcon, migrationIcon;

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  int shown_ = -1;
};

}  // namespace layout::farm
