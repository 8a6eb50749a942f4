/*
 * Refreshes the shop's animal buttons whenever the component is shown, so a level gained since the
 * last time takes effect then. It reads the player once and passes the level to the BotonAnimal of
 * each direct child.
 */
#include "animals/UnlockAnimals.h"

#include "animals/BotonAnimal.h"
#include "host/Log.h"
#include "store/PlayerEntityRepository.h"

void UnlockAnimals::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void UnlockAnimals::onShow() {
  if (!playerEntityRepository) return;
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) return;
  host::GameObject* botones = AnimalButtons.get();
  if (!botones) {
    host::log::warning("UnlockAnimals: falta el contenedor de los botones (AnimalButtons).");
    return;
  }
  for (std::size_t i = 0; i < botones->childCount(); ++i) {
    host::GameObject& hijo = botones->child(i);
    // A child without the component is logged and passed over, so the remaining buttons are still
    // refreshed.
    if (BotonAnimal* boton = hijo.getComponent<BotonAnimal>())
      boton->ActualizarEstado(player->Level);
    else
      host::log::warning("El botón " + hijo.name() + " no tiene el componente BotonAnimal.");
  }
}
