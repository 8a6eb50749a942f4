/*
 * Clears the pending pen purchase whenever the panel hides, in both the selection and the pens
 * controller, skipping whichever is unset.
 */
#include "layout/farm/world/PenPanelReset.h"

#include "animals/AnimalsControler.h"
#include "animals/CurrentAnimal.h"
#include "host/ui/Button.h"

namespace layout::farm {

void PenPanelReset::onHide() {
  if (CurrentAnimal* s = selection.get()) {
    s->unselect();
    if (host::Button* buy = s->UnlockButton.get()) buy->setInteractable(false);
  }
  if (AnimalsControler* p = pens.get()) p->animal = 0;
}

}  // namespace layout::farm
