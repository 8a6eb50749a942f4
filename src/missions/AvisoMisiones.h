#pragma once
// The mark on the HUD's missions button: shown while some mission can be claimed, that is its
// progress meets its target and it is in progress, or it is locked but the player's level
// already unlocks it (the menu unlocks it the next time it is shown).
//
// It reads the missions and the player once, when first active, and then follows the mission
// saves (MisionRepository::OnMisionGuardada) and the level (OnNivelChanged) in memory: a frame
// never reads the store.
#include <cstdint>
#include <vector>

#include "host/core/CallbackList.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

struct Mision;
class MisionRepository;
class PlayerEntityRepository;

class AvisoMisiones : public host::Component {
 public:
  /// The mark shown while a reward waits (layout).
  host::ObjectRef marca;

  /// True while some mission can be claimed.
  bool HayRecompensa() const;
  /// True while mission `id` is in progress and its progress meets its target (as last saved).
  bool PuedeReclamar(std::int32_t id) const;
  /// Takes in one mission as stored (the save notification calls it).
  void MisionGuardada(const Mision& mision);
  /// Takes in the player's new level (the level notification calls it).
  void NivelCambiado(std::int32_t nivel);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  struct Estado {
    std::int32_t id;
    std::int32_t nivelRequerido;
    bool enProgreso, bloqueada, cumplida;
  };
  void Mostrar();

  MisionRepository* misiones_ = nullptr;
  PlayerEntityRepository* jugadores_ = nullptr;
  host::ListenerId escucha_ = 0;
  std::vector<Estado> estados_;
  std::int32_t nivel_ = 1;
};
