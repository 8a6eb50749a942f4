#pragma once
// The rain event. For now only its flag, which the farm reads: while it is set, watering a crop
// takes no water and the well yields double. The event itself (when it starts, how long it
// lasts) is added to this class later; the flag keeps its name and meaning.

#include "host/core/ProcessState.h"

class Lluvia {
 public:
  /// True while a rain runs; false when the program starts, never saved.
  static inline bool lloviendo = false;

 private:
  static inline host::ProcessReset reset_{[] { lloviendo = false; }};
};
