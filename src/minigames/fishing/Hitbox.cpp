/*
 * Follows one fish through contact begin and end, and takes it either at once or when asked. The
 * fish's turnOrder is shared with InputManager: a value other than 0 means it has already been
 * taken.
 */
#include "minigames/fishing/Hitbox.h"

#include "host/areas/Contact.h"
#include "host/scene/Scene.h"
#include "minigames/fishing/Fish.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/ResultDisplay.h"

void Hitbox::onContactBegin(const host::Contact& contact) {
  Fish* fish = contact.otherObject().getComponent<Fish>();
  if (!fish || fish->turnOrder != 0) return;
  currentFish = host::Handle<Fish>(fish);
  if (isSpecial) EliminarPez();
}

void Hitbox::onContactEnd(const host::Contact& contact) {
  Fish* fish = contact.otherObject().getComponent<Fish>();
  // If a second fish entered before the first left, the first one's exit must not forget the
  // second.
  if (fish && currentFish.get() == fish) currentFish.reset();
}

void Hitbox::EliminarPez() {
  Fish* fish = currentFish.get();
  if (!fish) return;
  if (GameManager* manager = GameManager::Instance.get()) manager->AddScore(scoreValue);
  fish->turnOrder -= 1;
  if (ResultDisplay* display = resultDisplay.get()) display->ShowResult(scoreValue);
  scene().destroy(fish->object());
  currentFish.reset();
}
