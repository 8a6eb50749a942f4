#pragma once
// What the game shows instead of the farm when the save exists but cannot be opened (another
// copy of the game has it, the folder is read-only, a folder stands where the file should be):
// the cause in Spanish and two buttons, "Reintentar" (checks again and, once the save opens,
// builds the farm) and "Salir". No farm is shown that would save nothing.
#include <functional>

#include "store/SaveFileCheck.h"

namespace host {
class Engine;
}

namespace layout {
class SceneAssets;
}

namespace layout::farm {

/// Builds the screen. `buildFarm` builds the farm once a retry finds the save usable (or gone:
/// a new farm may begin then). Runs before anything opened the store.
void buildUnopenableSaveScreen(host::Engine& engine, const SceneAssets& assets, const SaveFileCheck& check,
                               std::function<void()> buildFarm);

/// The screen's text for a check.
std::string UnopenableSaveText(const SaveFileCheck& check);

}  // namespace layout::farm
