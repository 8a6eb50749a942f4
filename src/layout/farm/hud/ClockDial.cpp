#include "layout/farm/hud/ClockDial.h"

#include <cmath>
#include <string>
#include <tuple>

#include "host/scene/Component.h"
#include "host/scene/GameObject.h"
#include "host/scene/ObjectRef.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/UiBuilder.h"
#include "world/Hora.h"
#include "world/ManejoHora.h"
#include "world/MovimientoManecilla.h"

namespace layout::farm {
namespace {

// A hand's picture turns in whole steps of the hand it follows (the hand itself turns a
// little every frame): at 60 pixels across a step of 3 degrees moves the tip about a pixel,
// and the frames between two steps are the same picture, which the window need not draw again.
class TurnInSteps : public host::Component {
 public:
  host::ObjectRef hand;
  float stepDegrees = 3;

 protected:
  void onFrame(const host::FrameStep&) override {
    const host::GameObject* h = hand.get();
    if (!h) return;
    const float snapped = std::round(h->localRotation() / stepDegrees) * stepDegrees;
    if (snapped != object().localRotation()) object().setLocalRotation(snapped);
  }
};

}  // namespace

void buildClockDial(host::GameObject& hud, const UiBuilder& ui) {
  // Under the experience pill, its right edge in line with it.
  host::GameObject& pill = ui.group(hud, names::kClock, Place{{1, 1}, {1, 1}, {-100, -72}, {196, 64}});
  ui.frame(pill, "ui_contador", 8);
  const Place dialPlace{{0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {60, 60}};
  ui.picture(pill, names::kClockDial, "reloj_esfera", dialPlace);
  // Each hand (an object that only turns) and its picture of the whole dial's size turning about
  // its centre in steps: hour under minute.
  for (auto [name, art, hand] : {std::tuple{names::kHourHand, "reloj_aguja_horas", HandType::HourHand},
                                 std::tuple{names::kMinuteHand, "reloj_aguja_minutos", HandType::MinuteHand}}) {
    host::GameObject& turning = ui.group(pill, name, dialPlace);
    turning.addComponent<MovimientoManecilla>().selectedHand = hand;
    host::ImageWidget& picture = ui.picture(pill, std::string("Imagen") + name, art, dialPlace);
    picture.object().addComponent<TurnInSteps>().hand = turning.ref();
  }
  host::Label& text = ui.label(pill, names::kClockText, "", 20, Place{{0, 0.5f}, {0, 0.5f}, {68, 4}, {122, 56}},
                               host::TextAlign::Center);
  auto& clock = pill.addComponent<Hora>();
  clock.clockText = host::Handle<host::Label>(text);
  pill.addComponent<ManejoHora>();
}

}  // namespace layout::farm
