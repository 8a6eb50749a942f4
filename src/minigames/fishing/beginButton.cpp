/*
 * Switches one object on and another off, skipping whichever is empty.
 */
#include "minigames/fishing/beginButton.h"

void beginButton::OnButtonClick() {
  if (host::GameObject* shown = objectToActivate.get()) shown->setActive(true);
  if (host::GameObject* hidden = buttonToHide.get()) hidden->setActive(false);
}
