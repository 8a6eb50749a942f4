#include "layout/farm/screens/FarmScreens.h"

#include "farm/TileMap_plant_controler.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/StackLayout.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/screens/FarmPickers.h"
#include "layout/farm/screens/PauseSettings.h"
#include "layout/farm/screens/RecordingSaveButton.h"
#include "layout/farm/screens/ShadeOverScreens.h"
#include "layout/kit/CloseOnPressBeside.h"
#include "layout/kit/CloseOnTapOutside.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/PurchaseConfirmation.h"
#include "layout/kit/UiBuilder.h"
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

// The level-up screen is a banner under the HUD's counters, not a cover over the farm: the level
// screen does not stop game time, so the crops it would hide could wither behind it. It sets no
// screen flag and takes no tap beside it: the farm goes on under it (the harvest tap that comes
// just after a level-up harvests). PanelNivel is a layer over the whole screen that takes no
// touch; a press beside the banner closes it once it has been up for two real seconds, and goes
// on to the farm all the same.
LevelUpUI& levelScreen(GameObject& canvas, const UiBuilder& ui) {
  GameObject& screen = ui.group(canvas, names::kLevelScreen, Place{{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  screen.rectLayout()->fillParent();
  auto& levelUp = screen.addComponent<LevelUpUI>();
  levelUp.coversMap = false;

  GameObject& layer = ui.group(screen, names::kLevelPanel, Place{});
  layer.rectLayout()->fillParent();
  // It set no flag, so closing it only hides it: a flag cleared here would be another screen's.
  const std::function<void()> closeThis = [self = layer.ref()] {
    if (GameObject* o = self.get()) o->setActive(false);
  };

  // Below the counters' row (its top 92 units) and left of the clock.
  GameObject& panel = ui.panel(layer, names::kLevelBanner, at(kTop, {-20, -92}, {660, 168}));
  panel.rectLayout()->setPivot({0.5f, 1});
  auto& beside = panel.addComponent<CloseOnPressBeside>();
  beside.close = closeThis;
  host::Handle<CloseOnPressBeside> besideRef(beside);
  levelUp.OnShown.add([besideRef](std::int32_t) {
    if (CloseOnPressBeside* b = besideRef.get()) b->Restart();
  });
  GameObject& banner = ui.group(panel, "Cinta", at(kTop, {0, 0}, {660, 72}));
  banner.addComponent<NineSliceImage>(ui.assets().sprite("ui_banner_nivel"), 24, 0, 3.0f).raycastTarget = false;
  host::Label& title = ui.label(banner, names::kLevelUpText, "", 28, at(kCentre, {0, 4}, {460, 40}),
                                host::TextAlign::Center, false, UiBuilder::kPaper);

  GameObject& item = ui.group(panel, names::kLevelUnlock, Place{{0, 0}, {0, 0}, {20, 20}, {420, 76}});
  // The name first: the screen writes the item's name into the first text it finds.
  ui.label(item, names::kLevelUnlockName, "", 24, Place{{0, 0}, {0, 0}, {84, 4}, {336, 34}}, host::TextAlign::Left);
  ui.picture(item, "IconoDesbloqueo", "semilla_bloqueada", Place{{0, 0.5f}, {0, 0.5f}, {0, 0}, {72, 72}});
  ui.label(item, "TituloDesbloqueo", "Ahora puedes plantar:", 19, Place{{0, 1}, {0, 1}, {84, -4}, {336, 28}},
           host::TextAlign::Left, true);

  ui.textButton(panel, names::kCloseLevelScreen, "¡Genial!", Place{{1, 0}, {1, 0}, {-22, 22}, {180, 60}}, closeThis, 24);
  auto& fanfare = layer.addComponent<host::SoundSource>(ui.assets().sound("subir_nivel"));
  fanfare.playOnShow = true;
  layer.setActive(false);

  levelUp.panel = layer.ref();
  levelUp.levelText = host::Handle<host::Label>(title);
  levelUp.itemunlock = item.ref();
  return levelUp;
}

GameObject& pauseScreen(GameObject& canvas, const UiBuilder& ui, GameObject& seeds, GameObject& fertilizers,
                        const std::function<void(GameObject&)>& close) {
  GameObject& screen = shadedScreen(canvas, names::kPauseScreen, {10, 16, 10, 150});
  // Over another screen it tops the HUD blocker's shade up instead of doubling it (FarmScene
  // gives it the blocker).
  screen.addComponent<ShadeOverScreens>().shade = host::Handle<host::ImageWidget>(screen.getComponent<host::ImageWidget>());
  // 396 tall with its bottom where it always was, so that its top stays under the counters on a
  // phone's canvas at the default text size; the settings and the buttons keep their places on
  // screen (recorded presses still land), the title and its line closer together above them.
  GameObject& panel = ui.panel(screen, names::kPausePanel, at(kCentre, {0, 33}, {480, 396}));
  ui.label(panel, "TituloPausa", "Pausa", 38, at(kTop, {0, -30}, {400, 46}));
  ui.label(panel, "TextoPausa", "La granja espera, el tiempo no corre.", 20, at(kTop, {0, -72}, {420, 28}),
           host::TextAlign::Center, true);
  buildPauseSettings(panel, ui, at(kTop, {0, -98}, {420, 100}));
  host::ObjectRef self = screen.ref();
  auto resume = [self] {
    if (GameObject* o = self.get()) o->setActive(false);  // PauseMenu puts the time scale back
  };
  ui.textButton(panel, names::kResumeButton, "Continuar", Place{kBottom, kBottom, {0, 108}, {280, 64}}, resume);
  // A tap on the shade beside the panel and its buttons resumes as "Continuar" does.
  screen.addComponent<CloseOnTapOutside>().close = resume;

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

  // Buttons other screens add (FarmScreens::pauseButtons): a column beside the panel, at the
  // screen's right edge, from the height of its settings down as buttons come: below the clock
  // and its day, and clear of the panel, at every text size on a phone's screen. Nothing on the
  // panel or under it moves, so recorded presses on the panel still land and the rows at the
  // screen's foot keep their room.
  GameObject& extras = ui.group(screen, names::kPauseExtraButtons, Place{{1, 0.5f}, {1, 1}, {-12, 100}, {264, 0}});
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

  s.levelUp = &levelScreen(canvas, ui);
  s.levelPanel = s.levelUp->panel.get();
  s.pause = &pauseScreen(canvas, ui, seeds, fertilizers, s.close);
  s.pauseButtons = s.pause->findInDescendants(names::kPauseExtraButtons);
  s.plantPanel = &panel;
  s.seedPicker = &seeds;
  s.fertilizerPicker = &fertilizers;
  // Always there, so scripts and the back key find it; shown only when there is something to say.
  s.notice = &noticeBox(scene, ui, notice, s.close);
  s.notice->setActive(!notice.empty());
  return s;
}

}  // namespace layout::farm
