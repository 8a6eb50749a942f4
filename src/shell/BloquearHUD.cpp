/*
 * Polls the shared screen flag every frame and mirrors it on the image.
 */
#include "shell/BloquearHUD.h"

#include "host/Log.h"
#include "host/ui/ImageWidget.h"
#include "shell/UIManager.h"

void BloquearHUD::onStart() {
  panelsito = getComponent<host::ImageWidget>();
  if (!panelsito) host::log::warning("BloquearHUD: el objeto '" + object().path() + "' no tiene imagen.");
}

void BloquearHUD::onFrame(const host::FrameStep&) {
  // Comparing first means setEnabled is called only when the state changes.
  if (panelsito && panelsito->enabled() != UIManager::IsUIOpen) panelsito->setEnabled(UIManager::IsUIOpen);
}
