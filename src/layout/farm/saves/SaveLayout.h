#pragma once
// The farm's screens about the save itself, wired in one place: the strip that says when the
// game is not being saved, and the pause screen's button to go back to the previous save.
#include "host/scene/Scene.h"

namespace host {
class SaveTransfer;
}

namespace layout::farm {

class UiBuilder;

/// Adds the "not being saved" strip on a canvas of its own, over the HUD and the screens; with
/// `transfer` (the browser) it also tells when the browser's storage is full.
void buildSaveStatus(host::Scene& scene, const UiBuilder& ui, const host::SaveTransfer* transfer);

}  // namespace layout::farm
