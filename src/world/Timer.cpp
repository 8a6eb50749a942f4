/*
 * Counts a label down to its own removal. onStart parses the text once; from then on
 * tiempoRestante holds the count and the label is only written to. contando_ tells onShow that
 * there is a countdown to resume.
 */
#include "world/Timer.h"

#include <cctype>
#include <charconv>
#include <string>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/time/Wait.h"
#include "host/ui/Label.h"

std::optional<std::int32_t> Timer::LeerNumero(std::string_view texto) {
  std::string sinS;
  sinS.reserve(texto.size());
  for (char c : texto)
    if (c != 's') sinS.push_back(c);
  std::size_t inicio = 0, fin = sinS.size();
  // The cast matters: isspace is undefined for a negative char, which an accented letter can be.
  auto blanco = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (inicio < fin && blanco(sinS[inicio])) ++inicio;
  while (fin > inicio && blanco(sinS[fin - 1])) --fin;
  if (inicio < fin && sinS[inicio] == '+') ++inicio;  // from_chars takes only a minus
  if (inicio == fin) return std::nullopt;
  std::int32_t valor = 0;
  const char* primero = sinS.data() + inicio;
  const char* ultimo = sinS.data() + fin;
  const auto [ptr, ec] = std::from_chars(primero, ultimo, valor);
  // Rejects numbers out of range and leftovers: in "18x" parsing stops after 18, short of the end.
  if (ec != std::errc() || ptr != ultimo) return std::nullopt;
  return valor;
}

void Timer::onStart() {
  if (!texto) texto = host::Handle<host::Label>(getComponent<host::Label>());
  const host::Label* etiqueta = texto.get();
  const std::optional<std::int32_t> numero = etiqueta ? LeerNumero(etiqueta->text()) : std::nullopt;
  if (!numero) {
    host::log::warning("Timer: el texto no es un número válido o falta la etiqueta en " + object().name());
    return;
  }
  tiempoRestante = *numero;
  contando_ = true;
  startRoutine(ContarRegresivamente());
}

// The routine starts afresh, so a unit interrupted after 50 seconds is waited for again in full.
// The count of routines guards against a second one, which would double the pace.
void Timer::onShow() {
  // The first show comes before onStart; later ones follow a hide, which stopped the routine.
  if (contando_ && routineCount() == 0) startRoutine(ContarRegresivamente());
}

host::Routine Timer::ContarRegresivamente() {
  // A label that starts at 0 or below skips the loop, and its object is removed at once.
  while (tiempoRestante > 0) {
    co_await host::waitSeconds(kSegundosPorUnidad);
    --tiempoRestante;
    if (host::Label* etiqueta = texto.get()) etiqueta->format("{}s", tiempoRestante);
  }
  scene().destroy(object());
}
