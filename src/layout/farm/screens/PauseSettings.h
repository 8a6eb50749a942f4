#pragma once
// The settings on the pause screen and the frame counter they switch:
//   DeslizadorVolumen  the volume slider (VolumeController, the stored "Volume"), with
//                      TextoVolumen beside it ("75 %")
//   BotonFPS           "FPS: no" / "FPS: sí": shows or hides the frame counter; F3 does the
//                      same anywhere; the choice is kept in the settings file as "MostrarFPS"
//   ContadorFPS        on the HUD, under the clock: TextoFPS, the frames a second (FPSCounter)
#include <string_view>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class Label;
}  // namespace host

namespace layout::farm {

class UiBuilder;
struct Place;

/// Shows or hides the frame counter: the F3 key, the pause screen's button, the stored choice.
class FrameCounterSwitch : public host::Component {
 public:
  static constexpr std::string_view kSettingKey = "MostrarFPS";

  /// The counter shown or hidden (layout).
  host::ObjectRef counter;
  /// The button's caption, "FPS: no" or "FPS: sí" (optional).
  host::Handle<host::Label> caption;

  /// Shows the counter when hidden and hides it when shown, and stores the choice.
  void Toggle();

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep&) override;

 private:
  void Show(bool shown);
};

/// The frame counter on the HUD canvas `hud` (hidden), and its switch on `hud`.
FrameCounterSwitch& buildFrameCounter(host::GameObject& hud, const UiBuilder& ui);
/// The volume slider and the frame-counter button, in a group at `place` of the pause panel.
void buildPauseSettings(host::GameObject& panel, const UiBuilder& ui, const Place& place);

}  // namespace layout::farm
