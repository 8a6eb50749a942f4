/*
 * Builds missions and moves them through their states. The constructors here leave a mission
 * locked; Desbloquear starts it, IncrementarProgreso adds progress, and CompletarProgreso weighs
 * that progress against the target to step to the next tier or finish. ActualizarTiempo is the
 * separate path by which a timed mission fails.
 */
#include "store/Mision.h"

#include <iostream>

Mision::Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::int32_t progresoRequerido,
               std::optional<std::int32_t> recompensaMonedas)
    : Id(id),
      Titulo(std::move(titulo)),
      NivelRequerido(nivelRequerido),
      RecompensaMonedas(recompensaMonedas),
      ProgresoRequerido(progresoRequerido),
      Estado(EstadoBloqueada) {}

// ProgresoRequerido is declared before Escalado, so front() is read before the list is moved away;
// swapping the two members in the struct would break this.
Mision::Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::vector<std::int32_t> escalado,
               std::optional<std::int32_t> recompensaMonedas)
    : Id(id),
      Titulo(std::move(titulo)),
      NivelRequerido(nivelRequerido),
      RecompensaMonedas(recompensaMonedas),
      ProgresoRequerido(escalado.empty() ? 0 : escalado.front()),
      Estado(EstadoBloqueada),
      Escalado(std::move(escalado)),
      NivelEscaladoActual(0),
      Escalable(true) {}

Mision::Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::int32_t progresoRequerido,
               std::optional<std::int32_t> recompensaMonedas, float limiteTiempo)
    : Mision(id, std::move(titulo), nivelRequerido, progresoRequerido, recompensaMonedas) {
  // A delegating constructor cannot initialise members as well, so the limit is set afterwards.
  LimiteTiempo = limiteTiempo;
}

Mision::Mision(std::int32_t id, std::string titulo, std::int32_t nivelRequerido, std::int32_t progresoRequerido,
               std::optional<std::int32_t> idDesbloqueo, bool especial)
    : Id(id),
      Titulo(std::move(titulo)),
      NivelRequerido(nivelRequerido),
      ProgresoRequerido(progresoRequerido),
      Estado(EstadoBloqueada),
      IDDesbloqueo(idDesbloqueo),
      Especial(especial) {}

void Mision::IncrementarProgreso(std::int32_t cantidad) { ProgresoAcumulado += cantidad; }

void Mision::Desbloquear(std::int32_t lvl) {
  if (lvl >= NivelRequerido && Estado == EstadoBloqueada) Estado = EstadoEnProgreso;
}

bool Mision::CompletarProgreso() {
  if (ProgresoAcumulado < ProgresoRequerido) return false;
  // With targets {10, 25, 50}, tier 0 and progress 12, a claim gives tier 1, target 25 and
  // progress 0; the extra 2 is dropped. The signed 64-bit subtraction gives -1 for an empty list
  // instead of wrapping, so tier 0 then goes straight to completion.
  if (Escalable && Escalado && NivelEscaladoActual &&
      static_cast<std::int64_t>(*NivelEscaladoActual) < static_cast<std::int64_t>(Escalado->size()) - 1) {
    ++*NivelEscaladoActual;
    // A stored tier index below 0 is treated as the first tier rather than read out of range.
    std::size_t tier = *NivelEscaladoActual < 0 ? 0 : static_cast<std::size_t>(*NivelEscaladoActual);
    ProgresoAcumulado = 0;
    ProgresoRequerido = (*Escalado)[tier];
    return true;
  }
  Estado = EstadoCompletada;
  if (Especial) {
    std::cout << "Desbloqueaste " << (IDDesbloqueo ? std::to_string(*IDDesbloqueo) : std::string()) << '\n'
              << std::flush;
  }
  return true;
}

void Mision::ActualizarTiempo(float deltaTime) {
  if (!LimiteTiempo) return;
  *LimiteTiempo -= deltaTime;
  // With 0.5 seconds left, a step of 0.75 leaves -0.25 and fails the mission.
  if (*LimiteTiempo <= 0.0f) Estado = EstadoFallida;
}
