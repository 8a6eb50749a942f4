/*
 * Turns the player's PiezasDes into a sentence and the visibility of one object. Actualizar
 * rereads the count through the repository each time, so no copy is kept here. Spending only goes
 * to the repository; the screen follows at the next Actualizar.
 */
#include "progression/FichasDisplayManager.h"

#include <fmt/format.h>

#include "host/Log.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"

void FichasDisplayManager::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void FichasDisplayManager::onStart() { playerEntityRepository->GetOrCreatePlayer(); }

void FichasDisplayManager::onShow() { Actualizar(); }

void FichasDisplayManager::Actualizar() {
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  // Without a player, the label and the object stay as they were.
  if (!player) return;
  host::log::info("wepajeee");
  // A count of 0 or below hides the object and reads "No tienes"; 1 takes the singular, 3 the
  // plural.
  const bool tiene = player->PiezasDes > 0;
  if (host::Label* texto = fichasText.get()) {
    if (player->PiezasDes == 1)
      texto->setText("Tienes 1 ficha de desbloqueo");
    else if (tiene)
      texto->setText(fmt::format("Tienes {0} fichas de desbloqueo", player->PiezasDes));
    else
      texto->setText("No tienes fichas de desbloqueo");
  } else {
    host::log::warning("FichasDisplayManager: falta el texto de las fichas (fichasText).");
  }
  if (host::GameObject* o = objetoADesactivar.get()) o->setActive(tiene);
}

void FichasDisplayManager::gastar() {
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  // The result is unused: the call makes the record exist before the count changes.
  playerEntityRepository->GetOrCreatePlayer();
  playerEntityRepository->addPiezasDes(-1);
}
