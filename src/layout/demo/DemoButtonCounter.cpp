/*
 * Listens to the button on its own object and turns each press into a higher count, a new label
 * text, a click and a log line. The label and the sound are optional; without a button an error is
 * logged and nothing is counted.
 */
#include "layout/demo/DemoButtonCounter.h"

#include <fmt/format.h>

#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"

namespace layout::demo {

DemoButtonCounter::DemoButtonCounter(host::Handle<host::Label> label, host::AudioClipRef click)
    : label_(std::move(label)), click_(std::move(click)) {}

std::string DemoButtonCounter::textFor(int presses) {
  // Zero, one and many are worded apart because Spanish needs "vez" for one and "veces" for more.
  if (presses <= 0) return "¡Hola! Aún no has pulsado el botón.";
  if (presses == 1) return "¡Has pulsado el botón 1 vez!";
  return fmt::format("¡Has pulsado el botón {} veces!", presses);
}

void DemoButtonCounter::onCreate() {
  if (host::Button* button = getComponent<host::Button>())
    button->onClick.add([this] { pressed(); });
  else
    host::log::error("DemoButtonCounter on '" + object().path() + "' has no Button to listen to");
}

void DemoButtonCounter::pressed() {
  // Counted first, so the label and the log show this press too.
  ++presses_;
  if (host::Label* label = label_.get()) label->setText(textFor(presses_));
  if (host::SoundSource* sound = getComponent<host::SoundSource>(); sound && click_)
    sound->playOneShot(click_);
  host::log::info(fmt::format("{} pulsado ({})", object().name(), presses_));
}

}  // namespace layout::demo
