/*
 * Pushes the stored player's level into the crop buttons of a container. Creation and each showing
 * run the same pass, which reads the player afresh, so no level is kept between passes. A missing
 * repository, player or container ends the pass with the buttons as they were.
 */
#include "farm/ActualizarSemillasUIPlantado.h"

#include "farm/BotonSemilla.h"
#include "host/Log.h"
#include "store/PlayerEntityRepository.h"

void ActualizarSemillasUIPlantado::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  Actualizar();
}

void ActualizarSemillasUIPlantado::onShow() { Actualizar(); }

void ActualizarSemillasUIPlantado::Actualizar() {
  if (!playerEntityRepository) return;
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) return;
  host::GameObject* contenedor = contentviewport.get();
  if (!contenedor) {
    host::log::warning("ActualizarSemillasUIPlantado: falta el contenedor de los botones (contentviewport).");
    return;
  }
  for (std::size_t i = 0; i < contenedor->childCount(); ++i) {
    host::GameObject& hijo = contenedor->child(i);
    // A child without the component does not stop the loop, so later buttons still refresh.
    if (BotonSemilla* boton = hijo.getComponent<BotonSemilla>())
      boton->ActualizarEstado(player->Level);
    else
      host::log::warning("El botón " + hijo.name() + " no tiene el componente BotonSemilla.");
  }
}
