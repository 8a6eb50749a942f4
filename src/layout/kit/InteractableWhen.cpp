/*
 * Polls a condition and writes to the button only when its pressable state differs.
 */
#include "layout/kit/InteractableWhen.h"

#include "host/ui/Button.h"

namespace layout::farm {

void InteractableWhen::Refresh() {
  host::Button* b = target.get();
  if (!b || !holds) return;
  const bool on = holds();
  if (b->interactable() != on) b->setInteractable(on);
}

}  // namespace layout::farm
