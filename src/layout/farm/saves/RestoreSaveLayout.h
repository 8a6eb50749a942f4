#pragma once
// The pause screen's ways back to a save kept aside: "Partida anterior" (the save kept at this
// start, store::PreviousSave) and "Antes de importar" (the farm an import replaced), each a
// button under the pause screen's others, shown while its save exists, and a confirmation box.
// Confirming closes the store, puts that save in place of the current one, which is kept
// aside, and builds the farm again on it.
#include <functional>

#include "host/core/Date.h"
#include "host/scene/Scene.h"

namespace layout::farm {

class UiBuilder;

/// Adds the buttons to the pause panel `pauseButtons` (a stack) and each confirmation box on a
/// canvas of its own; `reopenFarm` builds the farm again once the save was swapped.
void buildRestoreSave(host::Scene& scene, const UiBuilder& ui, host::GameObject& pauseButtons,
                      host::Date today, std::function<void()> reopenFarm);

}  // namespace layout::farm
