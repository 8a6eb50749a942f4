/*
 * Turns the player's stored level of one upgrade into a price text. The label is looked up once at
 * creation, and each showing reads the player again, so a level bought meanwhile is priced
 * correctly.
 */
#include "progression/UpgradeCostDisplay.h"

#include "host/Log.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"

void UpgradeCostDisplay::onCreate() {
  costText = getComponent<host::Label>();
  if (!costText) host::log::error("UpgradeCostDisplay: el objeto '" + object().path() + "' no tiene texto.");
}

void UpgradeCostDisplay::onShow() { UpdateCostDisplay(); }

void UpgradeCostDisplay::UpdateCostDisplay() {
  if (!costText) return;
  const std::optional<Player> player = PlayerEntityRepository::Instance().GetOrCreatePlayer();
  if (!player) return;
  const bool conocido =
      upgradeType == UpgradeType::Agua || upgradeType == UpgradeType::Barco || upgradeType == UpgradeType::Mina;
  const std::int32_t nivel = Mejoras::NivelDe(*player, upgradeType);
  if (!conocido) {
    costText->setText("");
  } else if (const std::optional<std::int32_t> precio = Mejoras::Precio(upgradeType, nivel)) {
    // Barco at level 1 gives 2000 + 4000 * 1, shown as "$6000".
    costText->format("${}", *precio);
  } else {
    // Level 3 has no price and reads "Max"; level -1 or 4 has none either and leaves the label
    // blank.
    costText->setText(nivel == Mejoras::kNivelMaximo ? "Max" : "");
  }
}
