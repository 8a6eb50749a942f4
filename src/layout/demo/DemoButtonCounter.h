#pragma once
// On the demo's button: counts its presses, writes the count into a label, plays a click and
// logs "BotonDemo pulsado (N)" (the window test listens for that line).
#include <string>

#include "host/audio/AudioClip.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
class SoundSource;
}  // namespace host

namespace layout::demo {

class DemoButtonCounter : public host::Component {
 public:
  /// Writes into `label` and plays `click` on the button's SoundSource (either may be absent).
  DemoButtonCounter(host::Handle<host::Label> label, host::AudioClipRef click);

  /// Presses heard so far.
  int presses() const { return presses_; }
  /// What the label says after `presses` presses (0: the greeting).
  static std::string textFor(int presses);

 protected:
  void onCreate() override;

 private:
  void pressed();
  host::Handle<host::Label> label_;
  host::AudioClipRef click_;
  int presses_ = 0;
};

}  // namespace layout::demo
