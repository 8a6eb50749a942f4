/*
 * Keeps a small in-memory summary of each mission and turns the mark on or off from it. Creation
 * subscribes to mission saves and level changes, the first activation fills the summary from the
 * store, and every later notification updates it and ends in Mostrar.
 */
#include "missions/AvisoMisiones.h"

#include "store/Mision.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"

void AvisoMisiones::onCreate() {
  misiones_ = &MisionRepository::Instance();
  jugadores_ = &PlayerEntityRepository::Instance();
  escucha_ = misiones_->OnMisionGuardada.add([this](const Mision& m) { MisionGuardada(m); });
  jugadores_->OnNivelChanged.Subscribe<&AvisoMisiones::NivelCambiado>(this);
}

// The entries are matched by id, so a mission already taken in through a save since creation is
// replaced here, not listed twice.
void AvisoMisiones::onStart() {
  if (const std::optional<Player> player = jugadores_->GetPlayer(PlayerEntityRepository::DefaultPlayerId))
    nivel_ = player->Level;
  for (const Mision& m : misiones_->GetAllMisiones()) MisionGuardada(m);
  Mostrar();
}

void AvisoMisiones::onDestroy() {
  if (misiones_) misiones_->OnMisionGuardada.remove(escucha_);
  if (jugadores_) jugadores_->OnNivelChanged.Unsubscribe<&AvisoMisiones::NivelCambiado>(this);
}

void AvisoMisiones::MisionGuardada(const Mision& m) {
  const Estado estado{m.Id, m.NivelRequerido, m.Estado == Mision::EstadoEnProgreso, m.Estado == Mision::EstadoBloqueada,
                      m.ProgresoAcumulado >= m.ProgresoRequerido};
  bool conocida = false;
  for (Estado& e : estados_) {
    if (e.id != m.Id) continue;
    e = estado;
    conocida = true;
  }
  if (!conocida) estados_.push_back(estado);
  Mostrar();
}

void AvisoMisiones::NivelCambiado(std::int32_t nivel) {
  nivel_ = nivel;
  Mostrar();
}

// With the player at level 4, a locked mission that requires level 4 and stands at 10/10 counts
// here, but PuedeReclamar refuses it until it is stored as in progress.
bool AvisoMisiones::HayRecompensa() const {
  for (const Estado& e : estados_)
    if (e.cumplida && (e.enProgreso || (e.bloqueada && nivel_ >= e.nivelRequerido))) return true;
  return false;
}

bool AvisoMisiones::PuedeReclamar(std::int32_t id) const {
  for (const Estado& e : estados_)
    if (e.id == id) return e.enProgreso && e.cumplida;
  return false;
}

void AvisoMisiones::Mostrar() {
  if (host::GameObject* m = marca.get()) {
    const bool mostrar = HayRecompensa();
    if (m->activeSelf() != mostrar) m->setActive(mostrar);
  }
}
