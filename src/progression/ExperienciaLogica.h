#pragma once
// The experience bar: "XP: {experience}/{threshold}", "nivel: {level}" and a fill from 0 to 1.
// It reads the player once, when first active, and then follows the repository's experience
// and level notifications; it never reads the store again.
#include <cstdint>
#include <optional>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "store/Player.h"

namespace host {
class ImageWidget;
class Label;
}  // namespace host
class PlayerEntityRepository;

class ExperienciaLogica : public host::Component {
 public:
  /// Shows "XP: {0}/{1}" (layout; skipped when unset).
  host::Handle<host::Label> textoExperiencia;
  /// Shows "nivel: {0}" (layout; skipped when unset).
  host::Handle<host::Label> textoNivel;
  /// The bar: fill amount = experience / threshold, clamped to 0..1 (layout; skipped when unset).
  host::Handle<host::ImageWidget> fillImage;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Its own copy of the player, kept current by the notifications; none until read.
  std::optional<Player> player;

  /// OnExperienciaChanged handler: stores the new experience and refreshes (ignored before
  /// the player was read).
  void ActualizarExperienciaUI(std::int32_t nuevaExperiencia);
  /// OnNivelChanged handler: stores the new level and refreshes (ignored before the player
  /// was read).
  void ActualizarNivelUI(std::int32_t nuevoNivel);

 protected:
  /// Takes the repository and subscribes both handlers.
  void onCreate() override;
  /// Reads the player (GetOrCreatePlayer) and refreshes.
  void onStart() override;
  /// Unsubscribes both handlers.
  void onDestroy() override;

 private:
  void ActualizarUI();
};
