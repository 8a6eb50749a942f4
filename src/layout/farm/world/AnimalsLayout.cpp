/*
 * Builds the animal side of the farm: the pen tiles with their hidden animals, the controller that
 * ties them together, the barn, and the two screens. penCells gives the pens' order, which the
 * tiles, the animals' names and the number of inventory lines follow. Choosing an animal in the
 * pen panel goes through the selection to the controller, and buying goes through the confirmation
 * and back to the controller. Both screens share one close function, which hides the panel and
 * clears the manager's flags, and the back key uses it too.
 */
#include "layout/farm/world/AnimalsLayout.h"

#include <string>

#include "animals/AnimalBehavior.h"
#include "animals/AnimalsControler.h"
#include "animals/BotonAnimal.h"
#include "animals/ClickGranero.h"
#include "animals/CurrentAnimal.h"
#include "animals/UnlockAnimals.h"
#include "host/animation/Animator.h"
#include "host/areas/BoxArea.h"
#include "host/audio/SoundSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "layout/Scenes.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/BackKeyRouter.h"
#include "layout/farm/hud/FarmHud.h"
#include "layout/farm/world/AnimalNames.h"
#include "layout/farm/world/BarnInventoryList.h"
#include "layout/farm/world/PenPanelReset.h"
#include "layout/kit/PurchaseConfirmation.h"
#include "layout/kit/UiBuilder.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "shell/DesactivablePanel.h"
#include "shell/UIManager.h"

namespace layout::farm {
namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};


// A 2 x 2 pen walked round in a ring from its key cell (x, y).
std::vector<CellPos> square(int x, int y) { return {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}}; }

// Creates the tile layer the pens are drawn on and gives each of their cells the empty-pen
// picture: twelve pens of four cells make 48 tiles. Other cells stay unset.
host::Tilemap& animalLayer(GameObject& farmRoot, const WorldPictures& pictures) {
  auto& layer = farmRoot.addChild(names::kAnimalLayer).addComponent<host::Tilemap>();
  layer.sortingLayer = kGroundLayer;
  const host::Tile empty = pictures.sprite("corral_vacio");
  for (const auto& pen : penCells())
    for (const CellPos& c : pen) layer.setTile(host::Cell{c.x, c.y, c.z}, empty);
  return layer;
}

// Prepares one pen's animal ahead of time, so that buying only has to fill it in and show it.
// `index` counts from 1, as in "Corral1", and `cells` are the tiles the animal may walk on.
void penAnimal(GameObject& group, int index, const std::vector<CellPos>& cells, host::Tilemap& layer) {
  GameObject& o = group.addChild(names::kPenPrefix + std::to_string(index));
  o.addComponent<host::SpriteRenderer>().sortingLayer = kCropLayer;
  o.addComponent<host::Animator>();
  auto& walk = o.addComponent<AnimalBehavior>();
  walk.tilemap = host::Handle<host::Tilemap>(layer);
  walk.ValidTiles = cells;
  walk.moveInterval = kMoveInterval;
  walk.moveSpeed = 10.0f / kWalkSeconds;
  // A child of the animal, so the sign moves along with it. It has its own active state and stays
  // hidden when the animal is first shown.
  GameObject& sign = o.addChild("stateSign");
  sign.addComponent<host::SpriteRenderer>().sortingLayer = kSignLayer;
  sign.setLocalPosition({0, -0.2f, 0});  // the bubble's tail just over the head
  sign.setActive(false);
  o.setActive(false);  // until an animal is bought or loaded
}

// `inventory` must exist already, because the click component keeps a reference to it;
// buildAnimals therefore builds the barn's panel first.
GameObject& barn(GameObject& farmRoot, const WorldPictures& pictures, GameObject& inventory) {
  GameObject& o = farmRoot.addChild(names::kBarn);
  o.setTag(ClickGranero::kTag);
  auto& map = o.addComponent<host::Tilemap>();
  map.sortingLayer = kCropLayer;
  const CellPos c = barnCell();
  map.setTile(host::Cell{c.x, c.y, c.z}, pictures.sprite("granero"));
  // The area covers the picture (2.5 x 2.25 world units standing on the cell's centre).
  const host::Vec3 foot = map.cellCenter(host::Cell{c.x, c.y, c.z});
  auto& area = o.addComponent<host::BoxArea>(2.5f, 2.2f);
  // The offset raises the middle of the area above the cell's centre: with a height of 2.2 it
  // reaches from 0.05 below the foot to 2.15 above it.
  area.offset = Vec2{foot.x, foot.y + 1.05f};
  o.addComponent<ClickGranero>().inventario = inventory.ref();
  return o;
}

// Builds the card of one catalogue entry, with its name, price, care costs and required level, and
// makes a press select that animal. Nothing is bought here.
void animalButton(const UiBuilder& ui, GameObject& row, const AnimalContent& a, int index, CurrentAnimal& selection,
                  AnimalsControler& pens) {
  // Cards are 210 wide with a gap of 12. Three of them end at 2 * 222 + 210 = 654, exactly the
  // width of the row group, so a fourth would run past it.
  const float x = static_cast<float>(index) * 222;
  host::Button& b = ui.pictureButton(row, a.button, "animal_bloqueado", 72, Place{{0, 1}, {0, 1}, {x, 0}, {210, 256}}, {});
  GameObject& o = b.object();
  // The catalogue's button names must start with "Boton", whose five letters are cut off; a name
  // shorter than that would make substr throw.
  const std::string id = std::string(a.button).substr(5);  // "BotonGallina" -> "Gallina"
  ui.label(o, "Nombre" + id, a.name, 22, Place{kBottom, kBottom, {0, 134}, {196, 30}});
  ui.label(o, "Precio" + id, "", 24, Place{kBottom, kBottom, {0, 102}, {196, 30}}).format("${}", a.precio);
  ui.label(o, "Cuidado" + id, "", 15, Place{kBottom, kBottom, {0, 42}, {204, 54}}, host::TextAlign::Center, true)
      .format("{} comidas de ${}\npaga ${}", a.numFases, a.valorAlimento, a.ganancia);
  ui.label(o, "Nivel" + id, "", 16, Place{kBottom, kBottom, {0, 12}, {196, 26}}).format("nivel {}", a.nivelDesbloqueo);
  // pictureButton names the picture child "Imagen" plus the button's name. That picture becomes
  // the button's target in place of the default one.
  auto* image = o.findChild(std::string("Imagen") + a.button)->getComponent<host::ImageWidget>();
  b.target = host::Handle<host::ImageWidget>(image);
  auto& boton = o.addComponent<BotonAnimal>();
  boton.animalType = a.type;
  boton.button = host::Handle<host::Button>(b);
  boton.AnimalsControler = host::Handle<AnimalsControler>(pens);

  host::Handle<CurrentAnimal> keeper(selection);
  host::Handle<host::Button> self(b);
  const std::int32_t type = a.type;
  // The type is copied, so the handler does not depend on the catalogue entry. The value changes
  // first and the visual state is updated after it, with the pressed button passed as the chosen
  // one.
  b.onClick.add([keeper, self, type] {
    CurrentAnimal* k = keeper.get();
    if (!k) return;
    k->CambiarValor(type);
    k->ActualizarEstadoVisual(self.get());
  });
}

// Builds the shop of an empty pen. The choice is read from the controller's `animal`, where 0
// means that nothing is chosen. "Comprar" looks that type up in the catalogue for its name and
// price, asks, and buys only on a yes.
GameObject& penPanel(GameObject& canvas, const UiBuilder& ui, AnimalsControler& pens, UIManager& manager,
                     const std::function<void(GameObject&)>& close, PurchaseConfirmation& purchase) {
  GameObject& panel = ui.panel(canvas, names::kPenPanel, at(kCentre, {0, -38}, {700, 550}));  // below the counters
  ui.label(panel, "TituloCorral", "¿Qué animal criamos aquí?", 28, at(kTop, {0, -46}, {620, 40}));
  ui.label(panel, "ExplicacionCorral", ui.wrap("Dale de comer cuando lo pida y véndelo cuando esté listo.", 18, 620, true), 18,
           at(kTop, {0, -100}, {640, 66}), host::TextAlign::Center, true);
  auto& selection = panel.addComponent<CurrentAnimal>();
  selection.tileMap_Animal = host::Handle<AnimalsControler>(pens);
  GameObject& row = ui.group(panel, names::kAnimalButtons, at(kTop, {0, -156}, {654, 256}));
  int index = 0;
  for (const AnimalContent& a : animalCatalogue()) animalButton(ui, row, a, index++, selection, pens);

  host::Handle<AnimalsControler> pensRef(pens);
  host::Handle<UIManager> managerRef(manager);
  host::ObjectRef self = panel.ref();
  host::Handle<PurchaseConfirmation> askRef(purchase);
  // "Comprar" asks "¿Comprar Gallina por $150?" first; the answer "Comprar" buys the animal chosen
  // when it was asked (or shakes the coin counter when the coins are short).
  auto buyNow = [pensRef, managerRef, self](std::int32_t type) {
    AnimalsControler* p = pensRef.get();
    // The choice may have changed while the question was open. If type 1 was asked about and
    // `animal` is now 2, the answer is dropped, so the player never pays for an animal the
    // question did not name.
    if (!p || p->animal != type) return;
    p->UnlockTiles();
    // Bought: the panel closed itself; its flags clear as a close does.
    const GameObject* o = self.get();
    // UnlockTiles reports nothing back here, so the panel's own state tells the outcome. Hidden
    // means bought, and the flags are cleared; still visible means the purchase failed, and the
    // flags must stay set for the open screen.
    if (UIManager* m = managerRef.get(); m && o && !o->activeSelf()) {
      m->CloseUI();
      m->UnlockMovUI();
    }
  };
  host::Button& buy = ui.textButton(panel, names::kBuyAnimal, "Comprar", Place{kBottom, kBottom, {0, 26}, {240, 62}},
                                    [pensRef, askRef, self, buyNow] {
                                      const AnimalsControler* p = pensRef.get();
                                      PurchaseConfirmation* ask = askRef.get();
                                      // With nothing chosen there is no name or price to ask
                                      // about, so the press is ignored.
                                      if (!p || !ask || p->animal == 0) return;
                                      for (const AnimalContent& a : animalCatalogue()) {
                                        if (a.type != p->animal) continue;
                                        // Captures the type by value at the moment of asking;
                                        // buyNow compares it with the current choice later.
                                        ask->Ask(a.name, a.precio, [buyNow, type = a.type] { buyNow(type); }, self);
                                        return;
                                      }
                                      buyNow(p->animal);  // not in the catalogue: the pens say so
                                    });
  // Nothing is chosen when the panel is built, so the button starts disabled. The selection
  // receives a handle to it on the next line.
  buy.setInteractable(false);
  selection.UnlockButton = host::Handle<host::Button>(buy);
  auto& unlock = panel.addComponent<UnlockAnimals>();
  unlock.AnimalButtons = row.ref();
  auto& reset = panel.addComponent<PenPanelReset>();
  reset.selection = host::Handle<CurrentAnimal>(selection);
  reset.pens = pensRef;
  ui.iconButton(panel, names::kClosePenPanel, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}},
                [self, close] {
                  if (GameObject* o = self.get()) close(*o);
                });
  panel.addComponent<DesactivablePanel>();
  // Hidden last, once the components and handlers are in place.
  panel.setActive(false);
  return panel;
}

// Builds the inventory panel with empty labels; BarnInventoryList fills them in when it refreshes.
GameObject& barnPanel(GameObject& canvas, const UiBuilder& ui, AnimalsControler& pens,
                      const std::function<void(GameObject&)>& close) {
  // Below the HUD's counters, its close control included.
  GameObject& panel = ui.panel(canvas, names::kBarnPanel, at(kCentre, {0, -44}, {620, 552}));  // its close control under the counters too
  ui.label(panel, "TituloGranero", "Granero", 30, at(kTop, {0, -46}, {520, 40}));
  auto& list = panel.addComponent<BarnInventoryList>();
  list.pens = host::Handle<AnimalsControler>(pens);
  list.summary = host::Handle<host::Label>(ui.label(panel, names::kBarnSummary, "", 19, at(kTop, {0, -88}, {560, 30}),
                                                    host::TextAlign::Center, true));
  // One label for each pen, so there is room even when all of them are occupied. The offsets run
  // from -122 for the first to -122 - 36 * 11 = -518 for the twelfth, which still fits the panel's
  // height of 552. More pens would need a taller panel or tighter lines.
  for (int i = 0; i < static_cast<int>(penCells().size()); ++i) {
    host::Label& line = ui.label(panel, names::kBarnLinePrefix + std::to_string(i + 1), "", 18,
                                 at(kTop, {0, -122.0f - 36.0f * static_cast<float>(i)}, {540, 34}),
                                 host::TextAlign::Left, true);
    list.lines.emplace_back(line);
  }
  // The list looks a name up at the animal's type minus one, so the catalogue must be ordered by
  // type, starting at 1 without gaps; otherwise animals would appear under the wrong names.
  for (const AnimalContent& a : animalCatalogue()) list.animalNames.emplace_back(a.name);
  host::ObjectRef self = panel.ref();
  ui.iconButton(panel, names::kCloseBarnPanel, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}},
                [self, close] {
                  if (GameObject* o = self.get()) close(*o);
                });
  panel.addComponent<DesactivablePanel>();
  panel.setActive(false);
  return panel;
}

}  // namespace

// The order is part of the contract: the first entry belongs to "Corral1", the next to "Corral2"
// and so on, so inserting a pen in the middle renumbers those after it. The groups below add 4 + 3
// + 2 + 2 + 1 = 12 pens.
std::vector<std::vector<CellPos>> penCells() {
  std::vector<std::vector<CellPos>> out;
  // A strip of meadow one cell wide between two pens, so each pen reads as one.
  for (int y = -5; y <= 4; y += 3) out.push_back(square(4, y));    // along the right-hand edge
  for (int x = -4; x <= 2; x += 3) out.push_back(square(x, 7));    // along the top left
  for (int x = -5; x <= -2; x += 3) out.push_back(square(x, -8));  // at the bottom right
  for (int y = -3; y <= 0; y += 3) out.push_back(square(-9, y));   // along the bottom left
  out.push_back(square(7, -2));                                     // further out on the right
  return out;
}

CellPos barnCell() { return CellPos{0, -9, 0}; }

// The order of the steps follows what each part needs: the layer before the animals that walk on
// it, the controller before the panels that refer to it, and the barn's panel before the barn. The
// returned pointers refer to objects that live in the scene.
AnimalsLayout buildAnimals(host::Scene& scene, const UiBuilder& ui, const WorldPictures& pictures, GameObject& farmRoot,
                           const FarmHud& hud, LevelSystem& levels, UIManager& manager, BackKeyRouter& back,
                           PurchaseConfirmation& purchase) {
  AnimalsLayout out;
  host::Tilemap& layer = animalLayer(farmRoot, pictures);
  GameObject& group = farmRoot.addChild(names::kAnimalGroup);
  int index = 1;
  for (const auto& cells : penCells()) penAnimal(group, index++, cells, layer);

  GameObject& controlObject = farmRoot.addChild(names::kPenController);
  auto& pens = controlObject.addComponent<AnimalsControler>();
  out.pens = &pens;
  const SceneAssets& assets = ui.assets();
  // Puts each sound on a child object of its own under the controller. It captures locals by
  // reference, so it may only be used inside this function.
  auto sound = [&](const char* clip) {
    return host::Handle<host::SoundSource>(controlObject.addChild(std::string("Sonido_") + clip)
                                               .addComponent<host::SoundSource>(assets.sound(clip)));
  };
  pens.sonidoCompra = sound("comprar_animal");
  pens.sonidoAlimentar = sound("alimentar");
  pens.sonidoLiberar = sound("liberar_animal");
  pens.tilemap_animales = host::Handle<host::Tilemap>(layer);
  pens.greyTile = pictures.sprite("corral_vacio");
  pens.AnimalTile = pictures.sprite("corral_ocupado");
  pens.AnimalGroup = group.ref();
  pens.ContadorOro = host::Handle<AnimSumOro>(hud.coinCounter);
  pens.AnimaO = host::Handle<AnimSumOro>(hud.coinLabels);
  pens.levelSystem = host::Handle<LevelSystem>(levels);
  pens.StateSprites = {pictures.sprite("senal_grano"), pictures.sprite("senal_lista")};
  pens.AnimalsInfo = makeAnimalsInfo(pictures);

  // Under the farm's screens (the level-up and pause screens cover these), over the HUD.
  GameObject& canvas = scene.createObject(names::kAnimalScreens);
  canvas.addComponent<host::Canvas>().sortingOrder = 9;
  host::Handle<UIManager> managerRef(manager);
  // Shared by the close buttons and the back key, so the ways out leave the same state. Hiding
  // does not depend on the manager; the flags are cleared only if it still exists.
  const std::function<void(GameObject&)> close = [managerRef](GameObject& screen) {
    screen.setActive(false);
    if (UIManager* m = managerRef.get()) {
      m->CloseUI();
      m->UnlockMovUI();
    }
  };
  out.penPanel = &penPanel(canvas, ui, pens, manager, close, purchase);
  out.barnPanel = &barnPanel(canvas, ui, pens, close);
  // The controller was created before the panel, so this reference can only be filled in now.
  pens.unlockPanel = out.penPanel->ref();
  out.barn = &barn(farmRoot, pictures, *out.barnPanel);

  // Gives the back key an entry for each screen: the reference to the screen and the action that
  // closes it.
  for (GameObject* s : {out.barnPanel, out.penPanel}) {
    host::ObjectRef ref = s->ref();
    back.screens.push_back({ref, [ref, close] {
                              if (GameObject* o = ref.get()) close(*o);
                            }});
  }
  return out;
}

}  // namespace layout::farm
