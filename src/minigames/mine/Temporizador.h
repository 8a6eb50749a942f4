#pragma once
// A mine level's countdown, shown as "01:15". It counts the game-time step divided by 60, so at
// the farm's time scale of 60 (which the mine keeps) it runs in real seconds; at zero it
// removes the level and hides the level screen.
#include <string>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}
class ElegidorNivel;

class Temporizador : public host::Component {
 public:
  /// The label on this object, taken when first active.
  host::Handle<host::Label> timerText;
  /// Hidden when the time is up; may stay empty.
  host::ObjectRef objectToDeactivate;
  /// Whose level is removed when the time is up.
  host::Handle<ElegidorNivel> lvl;
  /// Remaining time, seconds as shown.
  float timeRemaining = 5;
  /// The countdown works only while set (set when first active).
  bool timerIsRunning = false;

  void setTime(float time) { timeRemaining = time; }
  /// "{minutes:00}:{seconds:00}" of `t`, both floored, t clamped below at 0.
  static std::string Format(float t);

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void show();
  int shownSeconds_ = -1;
};
