/*
 * Keeps a HUD label equal to the player's water: it subscribes on creation, shows the stored
 * amount on start, then follows change events until destroyed.
 */
#include "layout/farm/WaterCounterDisplay.h"

#include "host/Log.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"

namespace layout::farm {

void WaterCounterDisplay::onCreate() {
  players_ = &PlayerEntityRepository::Instance();
  players_->OnAguaChanged.Subscribe<&WaterCounterDisplay::Show>(this);
}

void WaterCounterDisplay::onStart() {
  label_ = getComponent<host::Label>();
  if (!label_) {
    host::log::error("WaterCounterDisplay: el contador '" + object().path() + "' no tiene texto.");
    return;
  }
  const std::optional<Player> player = players_->GetOrCreatePlayer();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  Show(player->Agua);
}

void WaterCounterDisplay::onDestroy() {
  if (players_) players_->OnAguaChanged.Unsubscribe<&WaterCounterDisplay::Show>(this);
}

void WaterCounterDisplay::Show(std::int32_t water) {
  // Stored before the label check, so an event arriving before onStart is still remembered;
  // onStart then shows the repository's current value.
  water_ = water;
  if (label_) label_->format("{}", water_);
}

}  // namespace layout::farm
