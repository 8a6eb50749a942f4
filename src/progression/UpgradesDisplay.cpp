/*
 * Uses the player's stored level as an index into starSprites and puts that picture on its own
 * image. Showing the object triggers it, and UpgradeMinigamesButton calls it after a purchase.
 */
#include "progression/UpgradesDisplay.h"

#include "host/Log.h"
#include "host/ui/ImageWidget.h"
#include "store/PlayerEntityRepository.h"

void UpgradesDisplay::onCreate() {
  imageComponent = getComponent<host::ImageWidget>();
  if (!imageComponent) host::log::error("UpgradesDisplay: el objeto '" + object().path() + "' no tiene imagen.");
}

void UpgradesDisplay::onShow() { UpdateDisplay(); }

void UpgradesDisplay::UpdateDisplay() {
  const std::optional<Player> player = PlayerEntityRepository::Instance().GetOrCreatePlayer();
  if (!player) return;
  const std::int32_t nivel = Mejoras::NivelDe(*player, upgradeType);
  // With four pictures, levels 0 to 3 pass; level 4 or -1 is logged and the old picture stays.
  if (nivel >= 0 && static_cast<std::size_t>(nivel) < starSprites.size() && imageComponent) {
    imageComponent->sprite = starSprites[static_cast<std::size_t>(nivel)];
    return;
  }
  host::log::error("No se encontró un sprite para el nivel: " + std::to_string(nivel));
}
