#include "shell/BloquearHUD.h"

#include "host/Log.h"
#include "host/ui/ImageWidget.h"
#include "shell/UIManager.h"

void BloquearHUD::onStart() {
  panelsito = getComponent<host::ImageWidget>();
  if (!panelsito) host::log::warning("BloquearHUD: el objeto '" + object().path() + "' no tiene imagen.");
  // The image only draws the shade; this component takes the touches, by the flag of the moment.
  if (panelsito) panelsito->raycastTarget = false;
}

bool BloquearHUD::takesTouches() const { return UIManager::IsUIOpen; }

void BloquearHUD::onFrame(const host::FrameStep&) {
  // Comparing first means setEnabled is called only when the state changes.
  if (panelsito && panelsito->enabled() != UIManager::IsUIOpen) panelsito->setEnabled(UIManager::IsUIOpen);
}
