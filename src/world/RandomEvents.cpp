/*
 * Drives the world events as a state machine that makes at most one transition a frame. onStart
 * seeds the stream before the first pause is drawn from it. The end of a pause draws the index
 * actual_, which the start and event phases then use, until the event's object is found hidden and
 * a new pause begins.
 */
#include "world/RandomEvents.h"

#include "host/Log.h"
#include "host/engine/Engine.h"

namespace {
// Mixed into the engine's seed so the scheduler's stream differs from the engine's own.
constexpr std::uint64_t kSal = 0x6576656e746f7321ull;
}  // namespace

void RandomEvents::onStart() {
  azar_.seed(engine().random().currentSeed() ^ kSal);
  EmpezarPausa();
}

void RandomEvents::onFrame(const host::FrameStep& step) { PasoFrame(static_cast<float>(step.step)); }

void RandomEvents::EmpezarPausa() {
  restante_ = azar_.range(intervaloMin, intervaloMax);
  fase_ = Fase::Pausa;
}

host::ObjectRef RandomEvents::eventoActual() const {
  // In the other phases actual_ still holds an old index, so it must not be handed out.
  if (fase_ != Fase::Arranque && fase_ != Fase::Evento) return {};
  return actual_ < eventos.size() ? eventos[actual_] : host::ObjectRef{};
}

void RandomEvents::PasoFrame(float paso) {
  switch (fase_) {
    case Fase::Parado:
      return;
    case Fase::Pausa: {
      restante_ -= paso;
      if (restante_ > 0) return;
      if (eventos.empty()) {
        host::log::warning("RandomEvents: no hay eventos en la lista.");
        EmpezarPausa();
        return;
      }
      actual_ = static_cast<std::size_t>(azar_.range(0, static_cast<int>(eventos.size())));
      // Hidden first, so an event that was somehow still shown ends before it starts again.
      if (host::GameObject* e = eventos[actual_].get()) e->setActive(false);
      fase_ = Fase::Arranque;
      return;
    }
    case Fase::Arranque: {
      host::GameObject* e = eventos[actual_].get();
      // The object may have been destroyed since it was drawn; a whole new pause follows, not
      // another draw at once.
      if (!e) {
        host::log::warning("RandomEvents: el evento elegido ya no existe.");
        EmpezarPausa();
        return;
      }
      e->setActive(true);
      fase_ = Fase::Evento;
      return;
    }
    case Fase::Evento: {
      const host::GameObject* e = eventos[actual_].get();
      // A destroyed event counts as over; otherwise the schedule would wait here for ever.
      if (!e || !e->activeSelf()) EmpezarPausa();
      return;
    }
  }
}
