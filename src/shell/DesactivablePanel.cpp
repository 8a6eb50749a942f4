/*
 * An outside press reaches the panel by two routes, pressWentDown as the touch lands and onFrame
 * by polling, and both end in CerrarPorFuera. Contiene decides what is outside, in the rectangle's
 * local coordinates.
 */
#include "shell/DesactivablePanel.h"

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/ui/RectLayout.h"
#include "shell/UIManager.h"

void DesactivablePanel::onStart() {
  rectTransform = object().rectLayout();
  if (!rectTransform)
    host::log::warning("DesactivablePanel: el panel '" + object().path() + "' no tiene rectángulo de pantalla.");
}

void DesactivablePanel::onFrame(const host::FrameStep&) {
  if (!rectTransform) return;  // without its rectangle the panel cannot tell outside from inside
  if (!engine().input().primaryPressedThisFrame() || IsClickInsidePanel()) return;
  CerrarPorFuera();
}

void DesactivablePanel::pressWentDown(const host::UiPointer& p) {
  if (!rectTransform) rectTransform = object().rectLayout();  // shown and pressed before its start
  const host::Input& input = engine().input();
  // Only the first touch can close the panel; a second finger landing outside is ignored.
  if (!rectTransform || !input.primaryPressedThisFrame() || input.touch(0).id != p.touchId) return;
  if (!Contiene(p.screen)) CerrarPorFuera();
}

// Clears the flags directly because UIManager's delayed clear would keep the map blocked for this
// same press.
void DesactivablePanel::CerrarPorFuera() {
  DesactivarPanel();
  UIManager::IsUIOpen = false;
  UIManager::BlockMovement = false;
}

void DesactivablePanel::ActivarPanel() {
  object().setActive(true);
  host::log::info("Panel activado");
}

// Leaves both screen flags as they are.
void DesactivablePanel::DesactivarPanel() {
  object().setActive(false);
  host::log::info("Panel desactivado");
}

bool DesactivablePanel::IsClickInsidePanel() const { return Contiene(engine().input().primaryPosition()); }

// False also means "could not tell", which callers read as outside, so they check the rectangle
// first.
bool DesactivablePanel::Contiene(host::Vec2 screen) const {
  if (!rectTransform) return false;
  host::Vec2 local;
  if (!rectTransform->screenToLocal(screen, local)) return false;
  // With x = -100 and w = 200, local x -100 is inside and 100 is outside.
  const host::RectF r = rectTransform->localRect();
  // Half-open on purpose: the left and bottom edges are the panel's, the right and top are not.
  return local.x >= r.x && local.x < r.x + r.w && local.y >= r.y && local.y < r.y + r.h;
}
