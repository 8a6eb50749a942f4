#pragma once
// The water counter: the player's water as plain decimal digits (a negative stock keeps its
// minus sign). It reads the player once, when first active, and then follows OnAguaChanged;
// every water change goes through SavePlayerAgua.
#include <cstdint>

#include "host/scene/Component.h"

namespace host {
class Label;
}
class PlayerEntityRepository;

class AguaLogica : public host::Component {
 public:
  /// The counter's own text label, taken when first active.
  host::Label* label = nullptr;
  /// The water last shown.
  std::int32_t agua = 0;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;

  /// OnAguaChanged handler: keeps the new stock and shows it (only keeps it while the label
  /// is not found yet).
  void ActualizarAguaUI(std::int32_t nuevaAgua);

 protected:
  /// Takes the repository and subscribes the handler.
  void onCreate() override;
  /// Takes the label and shows the water of the player read with GetOrCreatePlayer.
  void onStart() override;
  /// Unsubscribes the handler.
  void onDestroy() override;
};
