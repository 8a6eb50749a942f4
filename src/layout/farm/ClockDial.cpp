#include "layout/farm/ClockDial.h"

#include "host/scene/GameObject.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/UiBuilder.h"
#include "world/Hora.h"
#include "world/ManejoHora.h"
#include "world/MovimientoManecilla.h"

namespace layout::farm {

void buildClockDial(host::GameObject& hud, const UiBuilder& ui) {
  // Under the experience pill, its right edge in line with it.
  host::GameObject& pill = ui.group(hud, names::kClock, Place{{1, 1}, {1, 1}, {-100, -72}, {196, 64}});
  ui.frame(pill, "ui_contador", 8);
  const Place dialPlace{{0, 0.5f}, {0.5f, 0.5f}, {34, 0}, {60, 60}};
  ui.picture(pill, names::kClockDial, "reloj_esfera", dialPlace);
  // The hands are pictures of the whole dial's size turning about its centre: hour under minute.
  for (auto [name, art, hand] : {std::tuple{names::kHourHand, "reloj_aguja_horas", HandType::HourHand},
                                 std::tuple{names::kMinuteHand, "reloj_aguja_minutos", HandType::MinuteHand}}) {
    host::ImageWidget& picture = ui.picture(pill, name, art, dialPlace);
    picture.object().addComponent<MovimientoManecilla>().selectedHand = hand;
  }
  host::Label& text = ui.label(pill, names::kClockText, "", 20, Place{{0, 0.5f}, {0, 0.5f}, {68, 0}, {122, 56}},
                               host::TextAlign::Center);
  auto& clock = pill.addComponent<Hora>();
  clock.clockText = host::Handle<host::Label>(text);
  pill.addComponent<ManejoHora>();
}

}  // namespace layout::farm
