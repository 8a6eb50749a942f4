/*
 * Turns a press on the map into opening the inventory panel. The press is dropped while a screen
 * is open or when it began on a widget; otherwise it becomes a world point, and the object found
 * there decides.
 */
#include "animals/ClickGranero.h"

#include "host/Log.h"
#include "host/areas/ContactSystem.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "shell/UIManager.h"

void ClickGranero::onFrame(const host::FrameStep&) {
  const host::Input& input = engine().input();
  if (UIManager::IsUIOpen || !input.primaryPressedThisFrame()) return;
  // A touch that went down on a screen widget belongs to the UI, not to the map under it.
  if (input.touch(0).overUI) return;
  const host::Camera* camara = mainCamera.get();
  // The fallback is looked up at each press and not stored, so a camera assigned to the handle
  // later takes over at once.
  if (!camara) camara = engine().mainCamera();
  if (!camara) {
    host::log::warning("ClickGranero: no hay cámara para leer el toque.");
    return;
  }
  host::Vec3 mundo = camara->screenToWorld(input.primaryPosition());
  const host::GameObject* tocado = scene().contacts().objectAt(mundo.xy());
  // The tag alone is not enough: the object found must also carry a tile layer.
  if (!tocado || tocado->tag() != kTag || !tocado->getComponent<host::Tilemap>()) return;
  UIManager::IsUIOpen = true;
  UIManager::BlockMovement = true;
  if (host::GameObject* panel = inventario.get())
    panel->setActive(true);
  else
    host::log::warning("ClickGranero: falta el panel del granero (inventario).");
}
