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
  DesactivarPanel();
  UIManager::IsUIOpen = false;
  UIManager::BlockMovement = false;
}

void DesactivablePanel::ActivarPanel() {
  object().setActive(true);
  host::log::info("Panel activado");
}

void DesactivablePanel::DesactivarPanel() {
  object().setActive(false);
  host::log::info("Panel desactivado");
}

bool DesactivablePanel::IsClickInsidePanel() const {
  if (!rectTransform) return false;
  host::Vec2 local;
  if (!rectTransform->screenToLocal(engine().input().primaryPosition(), local)) return false;
  const host::RectF r = rectTransform->localRect();
  // Half-open on purpose: the left and bottom edges are the panel's, the right and top are not.
  return local.x >= r.x && local.x < r.x + r.w && local.y >= r.y && local.y < r.y + r.h;
}
