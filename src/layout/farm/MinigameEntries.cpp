#include "layout/farm/MinigameEntries.h"

#include "host/areas/BoxArea.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/FarmTemplates.h"
#include "layout/farm/NineSliceImage.h"
#include "layout/farm/UiBuilder.h"
#include "layout/farm/WorldPictures.h"
#include "shell/AbrirInterfazClick.h"
#include "shell/UIManager.h"
#include "world/Cooldown.h"

namespace layout::farm {
namespace {

using host::GameObject;

struct Entry {
  const char* name;
  const char* wait;
  const char* soon;
  const char* back;
  const char* art;
  int tipo;
  host::Cell cell;  // a meadow cell of the plot map
  const char* title;
  const char* message;
};

// The mine on the bottom-left edge, the boat's pond by the land's left corner, below the well:
// both on the meadow, which no land purchase ever tills, clear of the pens.
constexpr Entry kMine{names::kMineEntry, names::kMineWait, names::kMineSoon, names::kBackFromMine, "entrada_mina", 1,
                      host::Cell{-7, -3, 0}, "La mina",
                      "La mina abre pronto: aún estamos apuntalando las galerías. Mientras tanto, "
                      "la granja te espera."};
constexpr Entry kBoat{names::kBoatEntry, names::kBoatWait, names::kBoatSoon, names::kBackFromBoat, "entrada_barco", 2,
                      host::Cell{-7, 5, 0}, "El barco",
                      "El barco zarpa pronto: aún estamos remendando las redes. Mientras tanto, "
                      "la granja te espera."};

// World pixels per world unit at the farm's opening zoom: the label's canvas units are then
// screen pixels there.
constexpr float kLabelPixelsPerUnit = 48;

// Back to the farm from a stand-in screen, clearing the flags the entry set.
std::function<void(GameObject&)> leaving(host::ObjectRef farm, host::Handle<UIManager> manager) {
  return [farm, manager](GameObject& screen) {
    screen.setActive(false);
    if (GameObject* f = farm.get()) f->setActive(true);
    if (UIManager* m = manager.get()) {
      m->CloseUI();
      m->UnlockMovUI();
    }
  };
}

// The screen that stands in the minigame's place: it says the minigame opens soon and leads
// back to the farm.
GameObject& soonScreen(GameObject& canvas, const UiBuilder& ui, const Entry& e,
                       const std::function<void(GameObject&)>& leave) {
  GameObject& screen = canvas.addChild(e.soon);
  auto& shade = screen.addComponent<host::ImageWidget>();
  shade.color = {10, 16, 10, 170};
  screen.rectLayout()->fillParent();
  GameObject& panel = ui.panel(screen, std::string("Panel") + e.soon, at({0.5f, 0.5f}, {0, 0}, {620, 330}));
  ui.label(panel, std::string("Titulo") + e.soon, e.title, 40, at({0.5f, 1}, {0, -56}, {560, 52}));
  host::Label& text = ui.label(panel, std::string("Texto") + e.soon, ui.wrap(e.message, 22, 540, true), 22,
                               at({0.5f, 0.5f}, {0, 10}, {560, 130}), host::TextAlign::Center, true);
  text.valign = host::TextVAlign::Middle;
  host::ObjectRef self = screen.ref();
  ui.textButton(panel, e.back, "Volver a la granja", Place{{0.5f, 0}, {0.5f, 0}, {0, 30}, {320, 64}},
                [self, leave] {
                  if (GameObject* s = self.get()) leave(*s);
                });
  screen.setActive(false);
  return screen;
}

Cooldown& entry(GameObject& farm, GameObject& canvas, const UiBuilder& ui, const WorldPictures& pictures,
                const host::Tilemap& plots, const Entry& e, const std::function<void(GameObject&)>& leave,
                GameObject*& soon) {
  GameObject& o = farm.addChild(e.name);
  o.setPosition(plots.cellCenter(e.cell));
  auto& picture = o.addComponent<host::SpriteRenderer>(pictures.sprite(e.art));
  picture.sortingLayer = kCropLayer;
  // The picture is 2 x 2 units standing on the cell's centre.
  o.addComponent<host::BoxArea>(2.0f, 2.0f).offset = {0, 0.5f};
  auto& door = o.addComponent<AbrirInterfazClick>();
  soon = &soonScreen(canvas, ui, e, leave);
  door.Minijuego = soon->ref();
  door.juego = farm.ref();
  door.setEnabled(false);  // the wait opens it

  GameObject& wait = o.addChild(std::string("Cartel") + e.name);
  wait.setLocalPosition({0, 1.95f, 0});
  wait.setLocalScale({1 / kLabelPixelsPerUnit, 1 / kLabelPixelsPerUnit});
  auto& worldCanvas = wait.addComponent<host::Canvas>(host::CanvasMode::World, host::SizeI{104, 38});
  worldCanvas.sortingLayer = kSignLayer;
  GameObject& pill = ui.group(wait, std::string("Fondo") + e.name, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {104, 38}});
  ui.frame(pill, "ui_contador", 8).raycastTarget = false;
  host::Label& label = ui.label(pill, e.wait, "", 22, Place{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 34}});
  auto& cooldown = label.object().addComponent<Cooldown>();
  cooldown.tipo = e.tipo;
  cooldown.objeto = host::Handle<AbrirInterfazClick>(door);
  return cooldown;
}

}  // namespace

MinigameEntries buildMinigameEntries(GameObject& farm, GameObject& screens, const UiBuilder& ui,
                                     const WorldPictures& pictures, UIManager& manager) {
  MinigameEntries entries;
  const host::Tilemap* plots = farm.findChild(names::kPlotMap)->getComponent<host::Tilemap>();
  entries.leave = leaving(farm.ref(), host::Handle<UIManager>(manager));
  entries.mine = &entry(farm, screens, ui, pictures, *plots, kMine, entries.leave, entries.mineSoon);
  entries.boat = &entry(farm, screens, ui, pictures, *plots, kBoat, entries.leave, entries.boatSoon);
  return entries;
}

}  // namespace layout::farm
