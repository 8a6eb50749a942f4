#include "layout/farm/hud/ThirstyCropsCounter.h"

#include <string>

#include "farm/Celdas.h"
#include "farm/ParcelaMap.h"
#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "shell/ControladorCamara.h"
#include "shell/UIManager.h"

namespace layout::farm {
namespace {

constexpr const char* kGroup = "CultivosConSed";
constexpr const char* kButton = "BotonCultivosConSed";
constexpr const char* kCount = "TextoCultivosConSed";
// Counted four times a real second: the signs come and go at that pace, and each count decodes
// every planted plot's seed.
constexpr double kCountEvery = 0.25;

}  // namespace

bool ThirstyCropsCounter::OutOfSight(const CellPos& cell) const {
  const host::Camera* camera = engine().mainCamera();
  const host::Tilemap* map = plotMap.get();
  if (!camera || !map) return false;
  const host::Vec2 at = camera->worldToScreen(map->cellCenter(Celdas::AHost(cell)));
  const host::Input& input = engine().input();
  return at.x < 0 || at.y < 0 || at.x >= static_cast<float>(input.screenWidth()) ||
         at.y >= static_cast<float>(input.screenHeight());
}

int ThirstyCropsCounter::CountOutOfSight() const {
  const TileMap_plant_controler* f = farm.get();
  if (!f) return 0;
  int n = 0;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const CellPos cell = ParcelaMap::CeldaDe(i);
    if (f->PideAgua(cell) && OutOfSight(cell)) ++n;
  }
  return n;
}

void ThirstyCropsCounter::GoToNext() {
  const TileMap_plant_controler* f = farm.get();
  ControladorCamara* controls = cameraControls.get();
  const host::Camera* camera = engine().mainCamera();
  const host::Tilemap* map = plotMap.get();
  if (!f || !controls || !camera || !map || UIManager::BlockMovement) return;
  // From the one after the last crop it went to, round the grid once.
  for (std::size_t k = 1; k <= ParcelaMap::kCapacity; ++k) {
    const std::size_t i = (lastVisited_ + k) % ParcelaMap::kCapacity;
    const CellPos cell = ParcelaMap::CeldaDe(i);
    if (!f->PideAgua(cell) || !OutOfSight(cell)) continue;
    lastVisited_ = i;
    const host::Vec3 target = map->cellCenter(Celdas::AHost(cell));
    const host::Vec3 now = camera->object().position();
    controls->MoveCamera(host::Vec3{target.x - now.x, target.y - now.y, 0});
    nextCountAt_ = 0;  // count again at once: the crop is in sight now
    return;
  }
}

void ThirstyCropsCounter::onFrame(const host::FrameStep&) {
  const double now = engine().time().realClock();
  if (now < nextCountAt_) return;
  nextCountAt_ = now + kCountEvery;
  const int n = CountOutOfSight();
  if (n == shown_) return;
  shown_ = n;
  if (host::Label* label = count.get()) label->setText(std::to_string(n));
  if (host::GameObject* b = button.get()) b->setActive(n > 0);
}

ThirstyCropsCounter& buildThirstyCropsCounter(host::GameObject& hud, const UiBuilder& ui, TileMap_plant_controler& farm,
                                              ControladorCamara& camera, host::Tilemap& plotMap) {
  // Under the missions button, on the left edge: clear of the counters, the help line and the
  // first-steps line at the foot.
  host::GameObject& group = ui.group(hud, kGroup, Place{{0, 1}, {0, 1}, {30, -256}, {124, 76}});
  auto& counter = group.addComponent<ThirstyCropsCounter>();
  host::Handle<ThirstyCropsCounter> self(counter);
  // A counter's pill, as the coins and the water have: over the farm a bare drop would pass for
  // one more crop's sign, and a bare number is lost on the grass.
  host::GameObject& pill = ui.group(group, kButton, Place{{0, 0}, {0, 0}, {0, 4}, {124, 68}});
  ui.frame(pill, "ui_contador", 8);
  ui.onClick(pill.addComponent<host::Button>(), [self] {
    if (ThirstyCropsCounter* c = self.get()) c->GoToNext();
  });
  ui.picture(pill, "IconoCultivosConSed", "icono_agua", Place{{0, 0.5f}, {0, 0.5f}, {4, 0}, {60, 60}}).raycastTarget =
      false;
  host::Label& number =
      ui.label(pill, kCount, "0", 28, Place{{1, 0.5f}, {1, 0.5f}, {-8, 0}, {56, 40}}, host::TextAlign::Center);
  number.raycastTarget = false;
  pill.setActive(false);
  // Under the HUD's blocker, like the missions button: no press while a screen is open.
  if (host::GameObject* blocker = hud.findChild(names::kHudBlocker)) group.setSiblingIndex(blocker->siblingIndex());
  counter.farm = host::Handle<TileMap_plant_controler>(farm);
  counter.cameraControls = host::Handle<ControladorCamara>(camera);
  counter.plotMap = host::Handle<host::Tilemap>(plotMap);
  counter.button = pill.ref();
  counter.count = host::Handle<host::Label>(number);
  return counter;
}

}  // namespace layout::farm
