/*
 * Turns new touches and arrow keys into attempts on one lane, then takes fish directly from the
 * zones' currentFish. Touches are handled one after another, and turnOrder carries a catch from
 * one to the next within the frame.
 */
#include "minigames/fishing/InputManager.h"

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "minigames/fishing/Fish.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/Hitbox.h"
#include "minigames/fishing/ResultDisplay.h"

void InputManager::onFrame(const host::FrameStep&) {
  const host::Input& input = engine().input();
  const int half = input.screenWidth() / 2;  // whole pixels, rounded down
  for (int i = 0; i < input.touchCount(); ++i) {
    const host::Touch& touch = input.touch(i);
    if (touch.phase != host::TouchPhase::Began) continue;
    // On a screen 1081 pixels wide the half is 540, and a touch at exactly 540 belongs to the
    // right.
    if (touch.position.x < static_cast<float>(half))
      CheckHit(leftHitboxes, true);
    else
      CheckHit(rightHitboxes, false);
  }
  if (input.keyPressed(host::Key::Left)) CheckHit(leftHitboxes, true);
  if (input.keyPressed(host::Key::Right)) CheckHit(rightHitboxes, false);
}

void InputManager::CheckHit(const std::vector<host::Handle<Hitbox>>& hitboxes, bool isLeft) {
  if (hitboxes.empty()) {
    host::log::error("No hay hitboxes asignadas.");
    return;
  }
  for (const host::Handle<Hitbox>& zone : hitboxes) {
    Hitbox* hitbox = zone.get();
    if (!hitbox) {
      host::log::error("Una de las hitboxes no está asignada.");
      continue;
    }
    Fish* fish = hitbox->currentFish.get();
    // A fish inside two overlapping zones is paid by the one listed first, because its turnOrder
    // is then no longer 0. The loop continues, so a different fish in a later zone is also caught
    // by this tap.
    if (!fish || fish->turnOrder != 0 || !(isLeft ? fish->isLeft : fish->isRight)) continue;
    host::log::info("¡Hit válido!");
    // This may win the round and destroy all its fish, but removal waits for the frame's end, so
    // the fish can still be used below.
    if (GameManager* manager = GameManager::Instance.get()) manager->AddScore(hitbox->scoreValue);
    fish->turnOrder -= 1;
    if (ResultDisplay* display = resultDisplay.get()) display->ShowResult(hitbox->scoreValue);
    scene().destroy(fish->object());
    hitbox->currentFish.reset();
  }
}
