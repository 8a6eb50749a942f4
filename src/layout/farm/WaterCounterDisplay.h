#pragma once
// The HUD's water counter until the well brings its own: the player's water as plain digits
// (a negative stock keeps its minus sign). It reads the player once, when first active, and then
// follows OnAguaChanged, as the coin counter follows the coins; every water change goes through
// SavePlayerAgua.
#include <cstdint>

#include "host/scene/Component.h"

namespace host {
class Label;
}
class PlayerEntityRepository;

namespace layout::farm {

class WaterCounterDisplay : public host::Component {
 public:
  /// The water last shown.
  std::int32_t water() const { return water_; }
  /// OnAguaChanged handler: keeps the new stock and shows it (only keeps it while the label is
  /// not found yet).
  void Show(std::int32_t water);

 protected:
  /// Takes the repository and subscribes the handler.
  void onCreate() override;
  /// Takes the object's own label and shows the stored player's water.
  void onStart() override;
  /// Unsubscribes the handler.
  void onDestroy() override;

 private:
  PlayerEntityRepository* players_ = nullptr;
  host::Label* label_ = nullptr;
  std::int32_t water_ = 0;
};

}  // namespace layout::farm
