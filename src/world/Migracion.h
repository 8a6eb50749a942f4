#pragma once
// The migration event. For now only its flag; the event itself (free plantings on empty plots)
// is added to this class later and keeps the flag's name and meaning.

#include "host/core/ProcessState.h"

class Migracion {
 public:
  /// True while a migration runs; false when the program starts, never saved.
  static inline bool migrando = false;

 private:
  static inline host::ProcessReset reset_{[] { migrando = false; }};
};
