#include "layout/farm/world/MinigameEntries.h"

#include "host/areas/BoxArea.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "shell/AbrirInterfazClick.h"
#include "world/Cooldown.h"

namespace layout::farm {
namespace {

using host::GameObject;

struct Entry {
  const char* name;
  const char* wait;
  const char* art;
  int tipo;
  host::Cell cell;  // a meadow cell of the plot map
};

// The mine on the bottom-left edge, the boat's pond by the land's left corner, below the well:
// both on the meadow, which no land purchase ever tills, clear of the pens.
constexpr Entry kMine{names::kMineEntry, names::kMineWait, "entrada_mina", 1, host::Cell{-7, -3, 0}};
constexpr Entry kBoat{names::kBoatEntry, names::kBoatWait, "entrada_barco", 2, host::Cell{-7, 5, 0}};

// World pixels per world unit at the farm's opening zoom: the label's canvas units are then
// screen pixels there.
constexpr float kLabelPixelsPerUnit = 48;

Cooldown& entry(GameObject& farm, const UiBuilder& ui, const WorldPictures& pictures, const host::Tilemap& plots,
                const Entry& e, GameObject& minigame) {
  GameObject& o = farm.addChild(e.name);
  o.setPosition(plots.cellCenter(e.cell));
  auto& picture = o.addComponent<host::SpriteRenderer>(pictures.sprite(e.art));
  picture.sortingLayer = kCropLayer;
  // The picture is 2 x 2 units standing on the cell's centre.
  o.addComponent<host::BoxArea>(2.0f, 2.0f).offset = {0, 0.5f};
  auto& door = o.addComponent<AbrirInterfazClick>();
  door.Minijuego = minigame.ref();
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

MinigameEntries buildMinigameEntries(GameObject& farm, const UiBuilder& ui, const WorldPictures& pictures,
                                     GameObject& mine, GameObject& boat) {
  MinigameEntries entries;
  const host::Tilemap* plots = farm.findChild(names::kPlotMap)->getComponent<host::Tilemap>();
  entries.mine = &entry(farm, ui, pictures, *plots, kMine, mine);
  entries.boat = &entry(farm, ui, pictures, *plots, kBoat, boat);
  return entries;
}

}  // namespace layout::farm
