#pragma once
// On the pen panel: every time the panel closes (bought, closed, a press outside, the back
// key) the choice starts over: no type chosen, no highlight, the buy button not pressable.
// Otherwise the next panel would show a highlighted button whose press un-chooses it, or a
// buy button that buys nothing.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class AnimalsControler;
class CurrentAnimal;

namespace layout::farm {

class PenPanelReset : public host::Component {
 public:
  host::Handle<CurrentAnimal> selection;
  host::Handle<AnimalsControler> pens;

 protected:
  void onHide() override;
};

}  // namespace layout::farm
