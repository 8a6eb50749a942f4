#pragma once
// The drought event. For now only its flag, which the farm reads: while it is set, a harvest
// pays double and a watering costs 10 water instead of 5. The event itself (its overlay and
// fades) is added to this class later; the flag keeps its name and meaning.

#include "host/core/ProcessState.h"

class Sequia {
 public:
  /// True while a drought runs, its fade-out included; false when the program starts, never
  /// saved.
  static inline bool sequia = false;

 private:
  static inline host::ProcessReset reset_{[] { sequia = false; }};
};
