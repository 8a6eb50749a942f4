/*
 * Keeps one clock hand's angle in a double and writes it to the object whenever it changes.
 * onCreate takes the repository that onStart needs to read the saved time; onStart sets the
 * absolute angle, and onFrame adds turns to it through Girar.
 */
#include "world/MovimientoManecilla.h"

#include <cmath>
#include <cstdint>

#include "host/scene/GameObject.h"
#include "store/PlayerEntityRepository.h"
#include "world/TiempoGuardado.h"

// Works on whole minutes, with negative times taken as 0. At 5400 seconds (90 minutes) the minute
// hand gets 30 x -6 = -180 and the hour hand 1 x -30 = -30.
double MovimientoManecilla::AnguloInicial(HandType hand, double tiempo) {
  const auto minutos = static_cast<std::int64_t>(std::floor(std::max(tiempo, 0.0) / 60.0));
  switch (hand) {
    case HandType::MinuteHand:
      return static_cast<double>(minutos % MinutesInHour) * -6.0;
    case HandType::HourHand:
      return static_cast<double>((minutos / MinutesInHour) % HoursInDay) * -30.0;
  }
  return 0;
}

void MovimientoManecilla::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void MovimientoManecilla::onStart() {
  if (selectedHand != HandType::MinuteHand && selectedHand != HandType::HourHand) return;
  const TiempoGuardado leido = LeerTiempoGuardado(*playerEntityRepository, "MovimientoManecilla");
  angulo_ = AnguloInicial(selectedHand, leido.jugador.Tiempo);
  object().setLocalRotation(static_cast<float>(angulo_));
}

void MovimientoManecilla::onFrame(const host::FrameStep& step) {
  switch (selectedHand) {
    case HandType::MinuteHand:
      Girar(step.step * -6.0 / 60.0);
      break;
    case HandType::HourHand:
      Girar(step.step * -30.0 / 60.0 / 60.0);
      break;
  }
}

void MovimientoManecilla::Girar(double grados) {
  if (grados == 0) return;
  // fmod keeps the sign: -359 and a turn of -6 give -365, stored as -5.
  angulo_ = std::fmod(angulo_ + grados, 360.0);
  object().setLocalRotation(static_cast<float>(angulo_));
}
