#include "layout/farm/PortraitNotice.h"

#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/UiBuilder.h"

namespace layout::farm {

void PortraitNotice::Follow() {
  host::GameObject* o = notice.get();
  if (!o) return;
  const host::SizeI screen = engine().input().screenSize();
  // A phone held upright (9:16 and taller) is far beyond the limit; a desktop window made a
  // little narrower than it is tall still shows the whole farm and plays on.
  const bool portrait = screen.h * 4 > screen.w * 5 && !engine().platform().showsPortraitNotice();
  if (o->activeSelf() != portrait) o->setActive(portrait);
}

host::GameObject& buildPortraitNotice(host::Scene& scene, const UiBuilder& ui) {
  host::GameObject& canvas = scene.createObject("LienzoGirar");
  canvas.addComponent<host::Canvas>().sortingOrder = 40;  // over the screens and the messages
  host::GameObject& screen = canvas.addChild(names::kPortraitNotice);
  auto& shade = screen.addComponent<host::ImageWidget>();
  shade.color = {10, 16, 10, 235};
  shade.raycastTarget = true;  // takes every touch while it is shown
  screen.rectLayout()->fillParent();
  host::GameObject& panel = ui.panel(screen, "PanelGirar", at({0.5f, 0.5f}, {0, 0}, {640, 260}));
  ui.label(panel, "TituloGirar", "Gira el teléfono", 48, at({0.5f, 1}, {0, -76}, {580, 64}));
  ui.label(panel, "TextoGirar", "La granja se juega en horizontal.", 30, at({0.5f, 0}, {0, 70}, {580, 44}),
           host::TextAlign::Center, true);
  screen.setActive(false);
  canvas.addComponent<PortraitNotice>().notice = screen.ref();
  return screen;
}

}  // namespace layout::farm
