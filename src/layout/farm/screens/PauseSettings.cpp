/*
 * Builds the pause panel's volume slider and frame-counter button, and the counter on the HUD with
 * the switch that drives it. The two halves are built at different times and find each other by
 * object name: buildPauseSettings runs first, so its button looks for the switch when pressed, and
 * buildFrameCounter later picks up that button's caption. The button and the key both end in
 * Toggle, which flips, stores and saves the choice, while at the start the stored value goes
 * straight to Show. The percentage label follows the slider by reading it each frame.
 */
#include "layout/farm/screens/PauseSettings.h"

#include <cmath>

#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/Slider.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/screens/TextSizeSwitch.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "shell/FPSCounter.h"
#include "shell/VolumeController.h"

namespace layout::farm {
namespace {

using host::GameObject;

// "75 %" beside the slider, rewritten only when the value changes.
class VolumePercent : public host::Component {
 public:
  host::Handle<host::Slider> slider;
  host::Handle<host::Label> text;

 protected:
  void onFrame(const host::FrameStep&) override {
    host::Slider* s = slider.get();
    host::Label* t = text.get();
    if (!s || !t) return;
    // Rounded, not cut: a value of 0.756 gives 75.6 and shows 76, where the cast alone would show
    // 75.
    const int percent = static_cast<int>(std::lround(s->value() * 100));
    if (percent == shown_) return;
    shown_ = percent;
    t->format("{} %", percent);
  }

 private:
  // No slider value from 0 to 1 gives -1, so the first frame with both handles live fills the
  // label, which is built empty, even at volume 0.
  int shown_ = -1;
};

}  // namespace

// A setting not yet stored reads as 0, so the counter starts hidden. Calling Show and not Toggle
// keeps the start from writing the settings.
void FrameCounterSwitch::onStart() { Show(engine().settings().getFloat(kSettingKey, 0) != 0); }

void FrameCounterSwitch::onFrame(const host::FrameStep&) {
  if (engine().input().keyPressed(host::Key::FrameCounter)) Toggle();
}

void FrameCounterSwitch::Toggle() {
  const GameObject* c = counter.get();
  // The new state is worked out from the counter object itself, so there is no second flag that
  // could drift from it.
  const bool shown = !(c && c->activeSelf());
  Show(shown);
  engine().settings().setFloat(kSettingKey, shown ? 1.0f : 0.0f);
  engine().settings().save();
}

// Changes only what is seen and leaves storing to Toggle. Each handle is tested by itself, so the
// counter still switches when no caption was found.
void FrameCounterSwitch::Show(bool shown) {
  if (GameObject* c = counter.get()) c->setActive(shown);
  if (host::Label* l = caption.get()) l->setText(shown ? "FPS: sí" : "FPS: no");
}

FrameCounterSwitch& buildFrameCounter(GameObject& hud, const UiBuilder& ui) {
  // Under the clock, clear of the buttons along the bottom.
  GameObject& pill = ui.group(hud, names::kFrameCounter, Place{{1, 1}, {1, 1}, {-100, -142}, {132, 40}});
  ui.frame(pill, "ui_contador", 8).raycastTarget = false;
  host::Label& number = ui.label(pill, names::kFrameCounterText, "", 22, Place{{0, 0.5f}, {0, 0.5f}, {6, 1}, {60, 34}},
                                 host::TextAlign::Right);
  ui.label(pill, "EtiquetaFPS", "FPS", 18, Place{{1, 0.5f}, {1, 0.5f}, {-8, 1}, {48, 34}}, host::TextAlign::Left, true);
  pill.addComponent<FPSCounter>().fpsText = host::Handle<host::Label>(number);
  pill.setActive(false);
  // The switch sits on the HUD and not on the pill it hides, so it still gets its frames, and with
  // them the key, while the counter is hidden.
  auto& sw = hud.addComponent<FrameCounterSwitch>();
  sw.counter = pill.ref();
  // The pause screen (built before the HUD) has the switch's button.
  if (GameObject* caption = hud.scene().findIncludingHidden(std::string("Texto") + names::kFrameCounterButton))
    sw.caption = host::Handle<host::Label>(caption->getComponent<host::Label>());
  return sw;
}

void buildPauseSettings(GameObject& panel, const UiBuilder& ui, const Place& place) {
  GameObject& group = ui.group(panel, "AjustesPausa", place);
  ui.label(group, "TituloVolumen", "Volumen", 22, Place{{0, 1}, {0, 1}, {0, 0}, {120, 36}}, host::TextAlign::Left);
  // The track: the experience bar's frame and fill, the knob over the value.
  GameObject& track = ui.group(group, names::kVolumeSlider, Place{{0, 1}, {0, 1}, {124, -4}, {200, 28}});
  ui.frame(track, "ui_barra_marco", 4);
  GameObject& fillObject = track.addChild("RellenoVolumen");
  auto& fill = fillObject.addComponent<host::ImageWidget>(ui.assets().sprite("ui_barra_relleno"));
  fill.raycastTarget = false;
  fill.fill = host::FillMethod::Horizontal;
  fillObject.rectLayout()->fillParent(8);
  host::ImageWidget& knob = ui.picture(track, "BotonVolumen", "ui_deslizador_boton", Place{{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40}});
  auto& slider = track.addComponent<host::Slider>();
  slider.fillImage = host::Handle<host::ImageWidget>(fill);
  slider.handleRect = host::Handle<host::RectLayout>(knob.object().rectLayout());
  host::Label& percent = ui.label(group, names::kVolumeText, "", 20, Place{{1, 1}, {1, 1}, {0, 0}, {76, 36}},
                                  host::TextAlign::Right, true);
  auto& shown = group.addComponent<VolumePercent>();
  shown.slider = host::Handle<host::Slider>(slider);
  shown.text = host::Handle<host::Label>(percent);
  // The controller lives on the music's object, which is always shown: the stored volume must
  // hold from the start, not from the first time the pause screen opens.
  host::GameObject* music = panel.scene().findIncludingHidden(names::kMusic);
  (music ? *music : track).addComponent<VolumeController>().volumeSlider = host::Handle<host::Slider>(slider);

  host::Scene* scene = &panel.scene();
  // The frame counter's and the text size's buttons side by side along the group's foot.
  buildTextSizeButton(group, ui, Place{{1, 0}, {1, 0}, {0, 0}, {206, 44}});
  ui.textButton(group, names::kFrameCounterButton, "FPS: no",
                                       Place{{0, 0}, {0, 0}, {0, 0}, {206, 44}},
                                       [scene] {
                                         // Looked up at each press, because the HUD is not built
                                         // yet when this button is. With no HUD or no switch on
                                         // it, the press does nothing.
                                         GameObject* hud = scene->findIncludingHidden(names::kHud);
                                         if (auto* sw = hud ? hud->getComponent<FrameCounterSwitch>() : nullptr)
                                           sw->Toggle();
                                       },
                                       20);
}

}  // namespace layout::farm
