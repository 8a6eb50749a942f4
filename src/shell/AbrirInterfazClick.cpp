/*
 * Polls the first touch each frame and, when it lands on this object, switches from the farm to
 * the minigame. OnButtonClick sets the shared UIManager flags, which also keep onFrame from taking
 * another touch while a screen is open.
 */
#include "shell/AbrirInterfazClick.h"

#include "host/Log.h"
#include "host/areas/ContactSystem.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "shell/UIManager.h"

void AbrirInterfazClick::onFrame(const host::FrameStep&) {
  const host::Input& input = engine().input();
  if (UIManager::IsUIOpen || input.touchCount() == 0) return;
  const host::Touch& touch = input.touch(0);
  // Only a touch that begins on the entry counts: one that slides onto it does not.
  if (touch.phase != host::TouchPhase::Began) return;
  const host::Camera* camera = engine().mainCamera();
  if (!camera) {
    host::log::warning("AbrirInterfazClick: no hay cámara principal para leer el toque.");
    return;
  }
  host::Vec3 world = camera->screenToWorld(touch.position);
  world.z = 0;
  const host::GameObject* hit = scene().contacts().objectAt(world.xy());
  // Only the object the contact system reports at that point counts, so a touch credited to
  // another object does nothing here.
  if (hit == &object()) OnButtonClick();
}

void AbrirInterfazClick::OnButtonClick() {
  host::log::info("¡Botón 2D presionado en pantalla táctil!");
  UIManager::IsUIOpen = true;
  // ControladorCamara stops panning and zooming while this is set.
  UIManager::BlockMovement = true;
  if (host::GameObject* minijuego = Minijuego.get())
    minijuego->setActive(true);
  else
    host::log::warning("AbrirInterfazClick: falta el objeto Minijuego.");
  if (host::GameObject* farm = juego.get())
    farm->setActive(false);
  else
    host::log::warning("AbrirInterfazClick: falta el objeto juego.");
}
