#pragma once
// The world-event scheduler: after a random pause it starts one of its events (rain, drought,
// migration), waits until that event is over, and begins the next pause. One event at a time;
// the pause is measured from the end of the previous event, and the same event may come twice.
//
// Each entry of `eventos` is an object carrying one event component, hidden while idle:
// showing it starts the event, which hides its own object when it is over.
//
// Host calls: the first pause begins when the scheduler first becomes active; each frame while
// it is active one step of the schedule runs (PasoFrame). Everything counts game seconds, so
// nothing advances at time scale 0 (the pause screen) or while the farm is hidden.
//
// The scheduler draws from a random stream of its own, seeded from the engine's seed (the
// programs' --seed), so the events of a seed do not change when other parts of the game draw
// more or fewer random numbers.
#include <cstddef>
#include <vector>

#include "host/core/Random.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class RandomEvents : public host::Component {
 public:
  /// Shortest and longest pause before an event, in game seconds (both ends possible).
  float intervaloMin = 30;
  float intervaloMax = 60;
  /// The event objects (layout).
  std::vector<host::ObjectRef> eventos;

  /// Where the schedule stands.
  enum class Fase {
    Parado,    ///< not started yet
    Pausa,     ///< waiting out the pause
    Arranque,  ///< the chosen event was hidden last frame; it is shown this frame
    Evento,    ///< an event runs; waiting for its object to hide
  };

  /// One frame of the schedule with `paso` game seconds. Allocates nothing.
  void PasoFrame(float paso);
  /// Starts a new pause (the first one when the scheduler first becomes active).
  void EmpezarPausa();

  Fase fase() const { return fase_; }
  /// Game seconds left of the current pause.
  float restante() const { return restante_; }
  /// The event now starting or running; empty outside an event.
  host::ObjectRef eventoActual() const;

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  host::Random azar_;
  Fase fase_ = Fase::Parado;
  float restante_ = 0;
  std::size_t actual_ = 0;
};
