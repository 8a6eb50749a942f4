/*
 * Counts a level's time down frame by frame and keeps the label in step with it. The frame that
 * takes the time to zero or below just shows it; the next running frame clamps it to 0, has the
 * level removed and hides the screen.
 */
#include "minigames/mine/Temporizador.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "host/ui/Label.h"
#include "minigames/mine/ElegidorNivel.h"

// 75.9 gives floor(75.9 / 60) = 1 and floor(15.9) = 15, so "01:15".
std::string Temporizador::Format(float t) {
  t = std::max(t, 0.0f);
  const int minutes = static_cast<int>(std::floor(t / 60.0f));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

void Temporizador::onStart() {
  timerText = host::Handle<host::Label>(getComponent<host::Label>());
  timerIsRunning = true;
}

void Temporizador::show() {
  host::Label* label = timerText.get();
  if (!label) return;
  // The text changes once a second; rewriting it only then keeps the frame free of formatting.
  const int whole = static_cast<int>(std::floor(std::max(timeRemaining, 0.0f)));
  // An empty label is filled even when the second has not changed.
  if (whole == shownSeconds_ && !label->text().empty()) return;
  shownSeconds_ = whole;
  label->setText(Format(timeRemaining));
}

void Temporizador::onFrame(const host::FrameStep& step) {
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    timeRemaining -= step.step / 60.0f;
    show();
    return;
  }
  timeRemaining = 0;
  show();
  if (ElegidorNivel* chooser = lvl.get()) chooser->destroylvl();
  if (host::GameObject* screen = objectToDeactivate.get()) screen->setActive(false);
}
