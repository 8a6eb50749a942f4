/*
 * Polls three world-event flags each frame and redraws the pill, its icon and its line when the
 * event on show changes.
 */
#include "layout/farm/hud/WeatherBanner.h"

#include "host/ui/Label.h"
#include "world/Lluvia.h"
#include "world/Migracion.h"
#include "world/Sequia.h"

namespace layout::farm {

void WeatherBanner::onFrame(const host::FrameStep&) {
  // Rain wins over drought, and drought over migration, when several run together; the number also
  // indexes both arrays below, and -1 means no event.
  const int now = Lluvia::lloviendo ? 0 : Sequia::sequia ? 1 : Migracion::migrando ? 2 : -1;
  if (now == shown_) return;
  shown_ = now;
  if (host::GameObject* p = pill.get()) p->setActive(now >= 0);
  const host::ObjectRef* icons[] = {&rainIcon, &droughtIcon, &migrationIcon};
  for (int i = 0; i < 3; ++i)
    if (host::GameObject* icon = icons[i]->get()) icon->setActive(i == now);
  static constexpr const char* kTexts[] = {"Lluvia: regar no cuesta agua", "Sequía: cosecha ×2, riego 10",
                                           "Migración: los pájaros siembran"};
  if (host::Label* l = text.get(); l && now >= 0) l->setText(kTexts[now]);
}

}  // namespace layout::farm
