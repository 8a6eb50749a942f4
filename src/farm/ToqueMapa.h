#pragma once
// How the map components tell a tap from a drag or a long press: a single touch that ends at
// most a given time (in game seconds) after it began; movement in between does not cancel it.
// Each component keeps its own three fields (isTouching, entrar, touchStartTime); this follows
// one frame's phase of the tracked touch on them.
#include "host/input/Touch.h"

namespace ToqueMapa {

/// began: tracking starts at `reloj`; moved or stationary: still tracking; ended while
/// tracking: `entrar` tells whether it lasted at most `duracionMaxima`; any other phase
/// (cancelled, or ended without tracking) changes nothing.
inline void Seguir(host::TouchPhase fase, float reloj, float duracionMaxima, bool& isTouching, bool& entrar,
                   float& touchStartTime) {
  switch (fase) {
    case host::TouchPhase::Began:
      isTouching = true;
      touchStartTime = reloj;
      entrar = false;
      break;
    case host::TouchPhase::Moved:
    case host::TouchPhase::Stationary:
      isTouching = true;
      entrar = false;
      break;
    case host::TouchPhase::Ended:
      if (isTouching) {
        isTouching = false;
        entrar = reloj - touchStartTime <= duracionMaxima;
      }
      break;
    case host::TouchPhase::Canceled:
      break;
  }
}

}  // namespace ToqueMapa
