#pragma once
// The farm's clock label: the time of day and the day counter, "{0}:{1:00} {2}\nDía {3}"
// (for instance "12:00 PM\nDía 1"). The game time is one number, the game seconds since the
// save was created (`Tiempo` of the player record), carried on from one run to the next. The
// label changes, and the time is saved, once per game quarter-hour: on the first frame of
// minutes 0, 15, 30 and 45. A frame whose step jumps over such a minute skips that quarter.
#include <string>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}
class PlayerEntityRepository;

class Hora : public host::Component {
 public:
  /// Where the time is shown (layout).
  host::Handle<host::Label> clockText;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Game seconds since the save was created. Kept in double precision (the record stores a
  /// float): a float running total would lose the frames' small steps after some game weeks.
  double currentTimeInSeconds = 0;
  /// Latch: the current quarter-hour has already been shown and saved.
  bool locked = false;

  /// The label's text for a time in game seconds (hour without a leading zero, two-digit
  /// minute, AM/PM, the day from 1). Shown as the clock would show it at that time.
  static std::string Texto(double segundos);

 protected:
  void onCreate() override;
  /// Reads the saved time.
  void onStart() override;
  /// Adds the frame's game step and updates the label at a quarter-hour.
  void onFrame(const host::FrameStep& step) override;

 private:
  void ActualizarTexto();
  // False when the saved time could not be read: the clock then runs from the starting time
  // for the eye only and never saves, so it cannot write over the stored time.
  bool guardar_ = true;
};
