#pragma once
// The coin counter: "$" followed by the player's coins. It reads the player once, when first
// active, and then follows OnMonedasChanged; every coin change goes through SavePlayerCoins.
#include <cstdint>
#include <optional>

#include "host/scene/Component.h"
#include "store/Player.h"

namespace host {
class Label;
}
class PlayerEntityRepository;

class MonedasLogica : public host::Component {
 public:
  /// The counter's own text label, taken when first active.
  host::Label* label = nullptr;
  /// The coins last shown.
  std::int32_t money = 0;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// The copy read when first active.
  std::optional<Player> player;

  /// OnMonedasChanged handler: keeps the new total and shows it (only keeps it while the
  /// label is not found yet). Negative totals are shown as they are.
  void ActualizarMonedasUI(std::int32_t nuevasMonedas);

 protected:
  /// Takes the repository and subscribes the handler.
  void onCreate() override;
  /// Takes the label and shows the coins of the player read with GetOrCreatePlayer.
  void onStart() override;
  /// Unsubscribes the handler.
  void onDestroy() override;

 private:
  void Mostrar();
};
