/*
 * Runs one minigame's wait as a countdown kept in the player record. Charge loads the remaining
 * seconds at start, onFrame takes each step off, and UpdateClockText shows the rest and saves it
 * at intervals. ResetCooldown starts a new wait and registers how to take it back. Writes all pass
 * through Guardar, which the guardar_ flag can block.
 */
#include "world/Cooldown.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/Log.h"
#include "host/ui/Label.h"
#include "shell/AbrirInterfazClick.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"
#include "world/TiempoGuardado.h"

namespace {
constexpr std::array<float, 4> kMina{18000, 15000, 10500, 7200};
constexpr std::array<float, 4> kBarco{24000, 18000, 15000, 12000};
constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;
}  // namespace

float Cooldown::Duracion(int tipo, std::int32_t nivel) {
  const auto& tabla = tipo == 1 ? kMina : kBarco;
  // The sign is checked before the cast to an unsigned index. Level 2 of the mine gives 10500;
  // level 4 or -1 gives 18000.
  return nivel >= 0 && nivel < static_cast<std::int32_t>(tabla.size()) ? tabla[static_cast<std::size_t>(nivel)]
                                                                          : tabla[0];
}

void Cooldown::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  if (!clockText) clockText = host::Handle<host::Label>(getComponent<host::Label>());
}

void Cooldown::onStart() { Charge(); }

void Cooldown::Charge() {
  const TiempoGuardado leido = LeerTiempoGuardado(*playerEntityRepository, "Cooldown");
  guardar_ = leido.leido;
  const float guardado = tipo == 1 ? leido.jugador.CooldownMina : leido.jugador.CooldownBarco;
  // A damaged record (a negative or non-finite wait) counts as ready rather than never ending.
  currentTimeInSeconds = std::isfinite(guardado) ? std::max(guardado, 0.0f) : 0.0f;
}

void Cooldown::onFrame(const host::FrameStep& step) {
  // The exact comparison works because both Charge and the subtraction below clamp to exactly 0.
  if (currentTimeInSeconds == 0) {
    if (host::Label* label = clockText.get()) label->setText("Listo");
    if (AbrirInterfazClick* entrada = objeto.get()) entrada->setEnabled(true);
    return;
  }
  currentTimeInSeconds = std::max(0.0f, currentTimeInSeconds - step.step);
  UpdateClockText();
}

void Cooldown::UpdateClockText() {
  // For example, 10500 seconds gives 2 hours and 175 % 60 = 55 minutes, shown as "2:55".
  const auto t = static_cast<long long>(std::floor(currentTimeInSeconds));
  const long long horas = (t / 3600) % 24;
  const long long minutos = (t / 60) % 60;
  if (host::Label* label = clockText.get())
    label->format("{0}:{1:02}", horas, minutos);
  else
    host::log::warning("Cooldown: falta el texto de la espera (clockText).");
  // Leaving the marked minute rearms the latch; without it, every frame inside that minute would
  // save.
  if (minutos % 15 != 0) {
    locked = false;
  } else if (!locked) {
    locked = true;
    Guardar(currentTimeInSeconds);
  }
}

void Cooldown::ResetCooldown() {
  const TiempoGuardado leido = LeerTiempoGuardado(*playerEntityRepository, "Cooldown");
  // A wait started by an action whose save fails (a won round's token) goes with it: the
  // minigame is ready again, as before.
  store::SaveScope::OnUndo([self = host::Handle<Cooldown>(*this), antes = currentTimeInSeconds, guardaba = guardar_,
                            bloqueado = locked, abierta = objeto && objeto->enabled()] {
    Cooldown* c = self.get();
    if (!c) return;
    c->currentTimeInSeconds = antes;
    c->guardar_ = guardaba;
    c->locked = bloqueado;
    if (AbrirInterfazClick* entrada = c->objeto.get()) entrada->setEnabled(abierta);
  });
  if (AbrirInterfazClick* entrada = objeto.get()) entrada->setEnabled(false);
  const std::int32_t nivel = tipo == 1 ? leido.jugador.NivelMina : leido.jugador.NivelBarco;
  currentTimeInSeconds = Duracion(tipo, nivel);
  // One successful read, here or in Charge, is enough to allow saving.
  guardar_ = guardar_ || leido.leido;
  Guardar(currentTimeInSeconds);
}

void Cooldown::Guardar(float segundos) {
  if (!guardar_) return;
  if (tipo == 1)
    playerEntityRepository->SaveCooldownMina(segundos, kJugador);
  else
    playerEntityRepository->SaveCooldownBarco(segundos, kJugador);
}
