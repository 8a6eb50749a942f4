#include "layout/farm/FarmScreens.h"

#include "farm/TileMap_plant_controler.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/StackLayout.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/FarmPickers.h"
#include "layout/farm/NineSliceImage.h"
#include "layout/farm/PauseSettings.h"
#include "layout/farm/PurchaseConfirmation.h"
#include "layout/farm/RecordingSaveButton.h"
#include "layout/farm/UiBuilder.h"
#include "progression/LevelUpUI.h"
#include "shell/ButtonActivator.h"
#include "shell/DesactivablePanel.h"
#include "shell/PauseMenu.h"
#include "shell/UIManager.h"

namespace layout::farm {
namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};

// What a close control does: hide `screen` and clear the flags (when it still exists).
std::function<void()> closing(host::ObjectRef screen, std::function<void(GameObject&)> close) {
  return [screen, close = std::move(close)] {
    if (GameObject* o = screen.get()) close(*o);
  };
}

// A screen-wide shade that takes every touch, so nothing under a screen reacts.
GameObject& shadedScreen(GameObject& canvas, const char* name, host::Color shade) {
  GameObject& o = canvas.addChild(name);
  auto& image = o.addComponent<host::ImageWidget>();
  image.color = shade;
  o.rectLayout()->fillParent();
  return o;
}

void closeButton(const UiBuilder& ui, GameObject& panel, const char* name, std::function<void()> fn) {
  ui.iconButton(panel, name, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}}, std::move(fn));
}

GameObject& plantPanel(GameObject& canvas, const UiBuilder& ui) {
  GameObject& panel = ui.panel(canvas, names::kPlantPanel, at(kCentre, {0, 0}, {560, 330}));
  ui.label(panel, "TituloPanel", "¿Qué hacemos en esta parcela?", 26, at(kTop, {0, -48}, {480, 40}));
  panel.addComponent<DesactivablePanel>();
  return panel;
}

void plantChoice(const UiBuilder& ui, GameObject& panel, const char* name, const char* icon, const char* text,
                 float x, std::function<void()> fn) {
  host::Button& b = ui.pictureButton(panel, name, icon, 96, Place{kBottom, kBottom, {x, 44}, {200, 180}}, std::move(fn));
  ui.label(b.object(), std::string("Texto") + name, text, 26, Place{kBottom, kBottom, {0, 18}, {190, 36}});
}

LevelUpUI& levelScreen(GameObject& canvas, const UiBuilder& ui, const std::function<void(GameObject&)>& close) {
  GameObject& screen = ui.group(canvas, names::kLevelScreen, Place{{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  screen.rectLayout()->fillParent();
  auto& levelUp = screen.addComponent<LevelUpUI>();

  GameObject& panel = ui.panel(screen, names::kLevelPanel, at(kCentre, {0, -10}, {600, 420}));
  GameObject& banner = ui.group(panel, "Cinta", at(kTop, {0, 0}, {600, 96}));
  banner.addComponent<NineSliceImage>(ui.assets().sprite("ui_banner_nivel"), 24, 0, 3.0f).raycastTarget = false;
  host::Label& title = ui.label(banner, names::kLevelUpText, "", 32, at(kCentre, {0, 6}, {420, 48}),
                                host::TextAlign::Center, false, UiBuilder::kPaper);

  GameObject& item = ui.group(panel, names::kLevelUnlock, at(kCentre, {0, 6}, {560, 200}));
  // The name first: the screen writes the item's name into the first text it finds.
  ui.label(item, names::kLevelUnlockName, "", 28, at(kBottom, {0, 18}, {540, 36}));
  ui.picture(item, "IconoDesbloqueo", "semilla_bloqueada", at(kCentre, {0, 4}, {96, 96}));
  ui.label(item, "TituloDesbloqueo", "Ahora puedes plantar:", 22, at(kTop, {0, -10}, {540, 30}),
           host::TextAlign::Center, true);

  ui.textButton(panel, names::kCloseLevelScreen, "¡Genial!", Place{kBottom, kBottom, {0, 30}, {240, 64}},
                closing(panel.ref(), close));
  auto& fanfare = panel.addComponent<host::SoundSource>(ui.assets().sound("subir_nivel"));
  fanfare.playOnShow = true;
  panel.setActive(false);

  levelUp.panel = panel.ref();
  levelUp.levelText = host::Handle<host::Label>(title);
  levelUp.itemunlock = item.ref();
  return levelUp;
}

GameObject& pauseScreen(GameObject& canvas, const UiBuilder& ui, GameObject& seeds, GameObject& fertilizers,
                        const std::function<void(GameObject&)>& close) {
  GameObject& screen = shadedScreen(canvas, names::kPauseScreen, {10, 16, 10, 150});
  // 440 tall, grown upwards from a 330 panel round the centre for the settings row: its bottom,
  // its buttons and what lies under it stay where they were.
  GameObject& panel = ui.panel(screen, "PanelPausa", at(kCentre, {0, 55}, {480, 440}));
  ui.label(panel, "TituloPausa", "Pausa", 44, at(kTop, {0, -56}, {400, 56}));
  ui.label(panel, "TextoPausa", "La granja espera, el tiempo no corre.", 20, at(kTop, {0, -104}, {420, 30}),
           host::TextAlign::Center, true);
  buildPauseSettings(panel, ui, at(kTop, {0, -142}, {420, 100}));
  host::ObjectRef self = screen.ref();
  ui.textButton(panel, names::kResumeButton, "Continuar", Place{kBottom, kBottom, {0, 108}, {280, 64}}, [self] {
    if (GameObject* o = self.get()) o->setActive(false);  // PauseMenu puts the time scale back
  });

  // The back button shows only when a picker lies under the pause screen, and closes it.
  host::Button& back = ui.textButton(panel, names::kPauseBackButton, "Cerrar el selector",
                                     Place{kBottom, kBottom, {0, 34}, {280, 60}}, {}, 22);
  auto& activator = back.object().addComponent<ButtonActivator>();
  activator.checkObject1 = seeds.ref();
  activator.checkObject2 = fertilizers.ref();
  // The activator has hidden the picker already; closing it again changes nothing there and
  // clears the flags the picker had set. Then the button has nothing left to close.
  auto afterClosing = [backObject = back.object().ref(), close](host::ObjectRef picker) {
    return [backObject, picker, close] {
      if (GameObject* p = picker.get()) close(*p);
      if (GameObject* b = backObject.get()) b->setActive(false);
    };
  };
  activator.onClickEvent1.add(afterClosing(seeds.ref()));
  activator.onClickEvent2.add(afterClosing(fertilizers.ref()));
  host::Handle<ButtonActivator> activatorRef(activator);
  back.onClick.add([activatorRef] {
    if (ButtonActivator* a = activatorRef.get()) a->CheckAndActivate();
  });

  // Buttons other screens add (FarmScreens::pauseButtons): a column beside the panel, on its
  // right, from its top down as buttons come. Nothing on the panel or under it moves, so
  // recorded presses still land and the rows at the screen's foot keep their room.
  GameObject& extras = ui.group(screen, "BotonesPausa", Place{kCentre, kTop, {410, 275}, {280, 0}});
  auto& column = extras.addComponent<host::StackLayout>(host::StackLayout::Direction::Down, 14);
  column.fitContent = true;

  addRecordingSaveButton(screen, ui);
  auto& menu = screen.addComponent<PauseMenu>();
  menu.buttonActivator = activatorRef;
  screen.setActive(false);
  return screen;
}

GameObject& noticeBox(host::Scene& scene, const UiBuilder& ui, const std::string& text,
                      const std::function<void(GameObject&)>& close) {
  GameObject& canvas = scene.createObject(names::kNotices);
  canvas.addComponent<host::Canvas>().sortingOrder = 20;
  GameObject& screen = shadedScreen(canvas, names::kNotice, {10, 16, 10, 160});
  GameObject& panel = ui.panel(screen, "PanelAviso", at(kCentre, {0, 0}, {780, 420}));
  ui.label(panel, "TituloAviso", "Aviso", 34, at(kTop, {0, -50}, {700, 44}));
  host::Label& body = ui.label(panel, names::kNoticeText, ui.wrap(text, 22, 700, true), 22, at(kCentre, {0, 14}, {700, 220}),
                               host::TextAlign::Center, true);
  body.valign = host::TextVAlign::Middle;
  ui.textButton(panel, names::kCloseNotice, "Entendido", Place{kBottom, kBottom, {0, 30}, {260, 64}},
                closing(screen.ref(), close));
  return screen;
}

}  // namespace

FarmScreens buildFarmScreens(host::Scene& scene, const UiBuilder& ui, TileMap_plant_controler& farm, UIManager& manager,
                             const std::string& notice) {
  FarmScreens s;
  host::Handle<UIManager> managerRef(manager);
  s.close = [managerRef](GameObject& screen) {
    screen.setActive(false);
    if (UIManager* m = managerRef.get()) {
      m->CloseUI();
      m->UnlockMovUI();
    }
  };

  GameObject& canvas = scene.createObject(names::kScreens);
  canvas.addComponent<host::Canvas>().sortingOrder = 10;

  GameObject& panel = plantPanel(canvas, ui);
  s.purchase = &buildPurchaseConfirmation(scene, ui);
  GameObject& seeds = buildSeedPicker(canvas, ui, farm, s.close);
  GameObject& fertilizers = buildFertilizerPicker(canvas, ui, farm, s.close, *s.purchase);
  // One screen follows the other: the flags stay set.
  auto leadTo = [from = panel.ref()](host::ObjectRef to) {
    return [from, to] {
      if (GameObject* o = from.get()) o->setActive(false);
      if (GameObject* o = to.get()) o->setActive(true);
    };
  };
  plantChoice(ui, panel, names::kPlantChoice, "icono_semilla", "Plantar", -112, leadTo(seeds.ref()));
  plantChoice(ui, panel, names::kFertilizeChoice, "icono_fertilizante_1", "Fertilizar", 112, leadTo(fertilizers.ref()));
  closeButton(ui, panel, names::kClosePlantPanel, closing(panel.ref(), s.close));
  for (GameObject* o : {&panel, &seeds, &fertilizers}) o->setActive(false);

  s.levelUp = &levelScreen(canvas, ui, s.close);
  s.levelPanel = s.levelUp->panel.get();
  s.pause = &pauseScreen(canvas, ui, seeds, fertilizers, s.close);
  s.pauseButtons = s.pause->findInDescendants("BotonesPausa");
  s.plantPanel = &panel;
  s.seedPicker = &seeds;
  s.fertilizerPicker = &fertilizers;
  // Always there, so scripts and the back key find it; shown only when there is something to say.
  s.notice = &noticeBox(scene, ui, notice, s.close);
  s.notice->setActive(!notice.empty());
  return s;
}

}  // namespace layout::farm
