#include "layout/farm/saves/SaveLayout.h"

#include "host/platform/SaveTransfer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "layout/farm/saves/SaveNames.h"
#include "layout/farm/saves/SaveStatusBanner.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"

namespace layout::farm {

void buildSaveStatus(host::Scene& scene, const UiBuilder& ui, const host::SaveTransfer* transfer) {
  host::GameObject& canvas = scene.createObject(names::kSaveStatus);
  canvas.addComponent<host::Canvas>().sortingOrder = 15;  // over the screens, under the messages
  // Below the counters, where it covers no button.
  host::GameObject& strip = ui.group(canvas, names::kSaveStatusStrip, Place{{0.5f, 1}, {0.5f, 1}, {0, -84}, {820, 76}});
  ui.frame(strip, "ui_contador", 8).color = {255, 236, 214, 245};
  constexpr float kSize = 19, kWidth = 780;
  host::Label& text = ui.label(strip, names::kSaveStatusText, "", kSize, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWidth, 70}},
                               host::TextAlign::Center, true);
  auto& banner = canvas.addComponent<SaveStatusBanner>();
  banner.strip = strip.ref();
  banner.text = host::Handle<host::Label>(text);
  // A copy: the builder refers to the scene's assets and renderer, which outlive the scene.
  banner.wrap = [ui](const std::string& line) { return ui.wrap(line, kSize, kWidth, true); };
  if (transfer) banner.storageFull = [transfer] { return transfer->storageFull(); };
}

}  // namespace layout::farm
