#pragma once
// The chosen seed card read by shape, not by colour alone: the card whose button the seed
// picker's selection (CurrentPlant::CurrentButton) holds shows its mark (a gold outline round
// the card and a check mark in its corner); every other card hides its own. The selection's red
// tint of the crop's picture stays as it is; the mark comes on top of it.
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Button;
}
class CurrentPlant;

namespace layout::farm {

class SeedChoiceMarks : public host::Component {
 public:
  struct Card {
    host::Handle<host::Button> button;
    host::ObjectRef mark;
  };
  host::Handle<CurrentPlant> selection;
  std::vector<Card> cards;

  /// Shows the chosen card's mark and hides the others (only what differs is touched).
  void Refresh();

 protected:
  // The choice changes from the cards and from outside the picker (the HUD's "Terminar"), so
  // the marks follow it whenever the picker is shown.
  void onShow() override { Refresh(); }
  void onFrame(const host::FrameStep&) override { Refresh(); }
};

}  // namespace layout::farm
