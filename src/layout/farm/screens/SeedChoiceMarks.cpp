/*
 * Shows each seed card's mark according to whether its button is the selection's current one.
 */
#include "layout/farm/screens/SeedChoiceMarks.h"

#include "farm/CurrentPlant.h"
#include "host/ui/Button.h"

namespace layout::farm {

void SeedChoiceMarks::Refresh() {
  const CurrentPlant* s = selection.get();
  const host::Button* chosen = s ? s->CurrentButton.get() : nullptr;
  for (const Card& card : cards) {
    host::GameObject* mark = card.mark.get();
    if (!mark) continue;
    // Testing chosen first keeps a card whose button is gone from matching an empty selection.
    const bool show = chosen && card.button.get() == chosen;
    if (mark->activeSelf() != show) mark->setActive(show);
  }
}

}  // namespace layout::farm
