#pragma once
// The pause screen's "Volver a la partida anterior": a button under the pause screen's others
// and its confirmation box. Confirming closes the store, puts the save kept at this start
// (store::PreviousSave) in place of the current one, which is kept aside, and builds the farm
// again on it.
#include <functional>

#include "host/core/Date.h"
#include "host/scene/Scene.h"

namespace layout::farm {

class UiBuilder;

/// Adds the button to the pause panel `pauseButtons` (a stack) and the confirmation box on a
/// canvas of its own; `reopenFarm` builds the farm again once the save was swapped.
void buildRestoreSave(host::Scene& scene, const UiBuilder& ui, host::GameObject& pauseButtons,
                      host::Date today, std::function<void()> reopenFarm);

}  // namespace layout::farm
