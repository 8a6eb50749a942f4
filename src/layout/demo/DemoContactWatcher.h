#pragma once
// On the demo's zone: when another area enters or leaves the zone's area it writes so into a
// label, tints the zone's picture and logs "VisitanteDemo entra en ZonaDemo" /
// "VisitanteDemo sale de ZonaDemo".
#include <string>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}

namespace layout::demo {

class DemoContactWatcher : public host::Component {
 public:
  explicit DemoContactWatcher(host::Handle<host::Label> label);

  /// Areas overlapping the zone now.
  int inside() const { return inside_; }
  /// The label's text while something is inside the zone, and while nothing is.
  static const char* textInside();
  static const char* textOutside();

 protected:
  void onStart() override;
  void onContactBegin(const host::Contact& contact) override;
  void onContactEnd(const host::Contact& contact) override;

 private:
  void show();
  host::Handle<host::Label> label_;
  int inside_ = 0;
};

}  // namespace layout::demo
