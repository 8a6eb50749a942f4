/*
 * Keeps a running count of game seconds and turns it into a 12-hour clock text. The count is
 * loaded at start and grows every frame, but the label and the record are touched only when the
 * latch is open in a quarter-hour minute. Descomponer serves both the label and Texto, so the two
 * agree.
 */
#include "world/Hora.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "host/Log.h"
#include "host/ui/Label.h"
#include "store/PlayerEntityRepository.h"
#include "world/TiempoGuardado.h"

namespace {

struct Partes {
  std::int64_t horaMostrada, minuto, dia;
  const char* sufijo;
};

Partes Descomponer(double t) {
  const auto segundos = static_cast<std::int64_t>(std::floor(std::max(t, 0.0)));
  const std::int64_t minuto = (segundos / 60) % 60;
  const std::int64_t hora = (segundos / 3600) % 24;
  const std::int64_t doce = hora % 12;
  // Hours 0 and 12 both show as 12: 43200 gives 12:00 PM on day 1, 86400 gives 12:00 AM on day 2.
  return Partes{doce == 0 ? 12 : doce, minuto, segundos / 86400 + 1, hora > 11 ? "PM" : "AM"};
}

}  // namespace

std::string Hora::Texto(double segundos) {
  const Partes p = Descomponer(segundos);
  return fmt::format("{0}:{1:02} {2}\nDía {3}", p.horaMostrada, p.minuto, p.sufijo, p.dia);
}

void Hora::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void Hora::onStart() {
  const TiempoGuardado leido = LeerTiempoGuardado(*playerEntityRepository, "Hora");
  guardar_ = leido.leido;
  currentTimeInSeconds = leido.jugador.Tiempo;
}

void Hora::onFrame(const host::FrameStep& step) {
  currentTimeInSeconds += step.step;
  ActualizarTexto();
}

void Hora::ActualizarTexto() {
  const Partes p = Descomponer(currentTimeInSeconds);
  if (p.minuto % 15 != 0) {
    locked = false;
    return;
  }
  if (locked) return;
  // Closed before the label is looked up, so a missing label warns once per quarter-hour, not
  // every frame.
  locked = true;
  if (guardar_)
    playerEntityRepository->SavePlayerTiempo(static_cast<float>(currentTimeInSeconds),
                                             PlayerEntityRepository::DefaultPlayerId);
  if (host::Label* label = clockText.get())
    label->format("{0}:{1:02} {2}\nDía {3}", p.horaMostrada, p.minuto, p.sufijo, p.dia);
  else
    host::log::warning("Hora: falta el texto del reloj (clockText).");
}
