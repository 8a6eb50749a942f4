#include "layout/farm/screens/MissionsMenu.h"

#include <string>

#include "host/audio/SoundSource.h"
#include "host/scene/Template.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/StackLayout.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/InteractableWhen.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "missions/AvisoMisiones.h"
#include "missions/ItemMision.h"
#include "missions/MenuMisiones.h"
#include "progression/AnimSumOro.h"
#include "shell/UIManager.h"
#include "store/Mision.h"

namespace layout::farm {
namespace {

// The clock pill under the counters, and room beside it, from the canvas' right edge.
constexpr float kClockBandWidth = 336;

using host::GameObject;
using host::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kTopRight{1, 1}, kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr float kEntryWidth = 740, kEntryHeight = 78;

// The rectangle of a template's root, which no builder places.
void placeRoot(GameObject& root) {
  root.ensureComponent<host::RectLayout>().place(kTop, kTop, {0, 0}, {kEntryWidth, kEntryHeight});
}

// An entry: a framed row with the title on the left, the progress under it and the reward on
// the right. `done` entries are paler and carry a tick instead of a button.
host::Template entryTemplate(const UiBuilder& ui, bool done) {
  return host::Template(done ? "EntradaMisionCompletada" : "EntradaMision", [ui, done](GameObject& root) {
    placeRoot(root);
    auto& frame = ui.frame(root, "ui_contador", 8);
    frame.raycastTarget = false;
    if (done) frame.color = {214, 232, 196, 255};
    auto& item = root.addComponent<ItemMision>();
    item.tituloText = host::Handle<host::Label>(
        ui.label(root, "TituloMision", "", 23, Place{{0, 1}, {0, 1}, {20, -4}, {470, 34}}, host::TextAlign::Left));
    item.descripcionText =
        host::Handle<host::Label>(ui.label(root, "ProgresoMision", done ? "¡Hecha!" : "", 18,
                                           Place{{0, 0}, {0, 0}, {20, 14}, {200, 28}}, host::TextAlign::Left, true));
    item.recompensaText = host::Handle<host::Label>(
        ui.label(root, "RecompensaMision", "", 18, Place{{1, 0}, {1, 0}, {done ? -20.0f : -172.0f, 14}, {340, 28}},
                 host::TextAlign::Right, true));
    if (done) {
      ui.picture(root, "MarcaHecha", "icono_xp", Place{kLeft, kLeft, {-14, 0}, {36, 36}});
      return;
    }
    item.completarButton = host::Handle<host::Button>(
        ui.textButton(root, "BotonReclamarMision", "Reclamar", Place{kRight, kRight, {-12, 0}, {150, 50}}, {}, 22));
  });
}

}  // namespace

MissionsLayout buildMissionsMenu(GameObject& screens, GameObject& hud, const UiBuilder& ui, UIManager& manager,
                                 std::function<void(GameObject&)> close, AnimSumOro& coinLabels) {
  MissionsLayout m;

  // The screen: the panel, the list and the close control. No shade of its own: the HUD blocker
  // already dims the farm and takes the touches around the panel while a screen is open, and a
  // second shade over it would leave the coin, water and level counters too dark to read. The
  // panel stays below the counters (its close control included) so they can be read beside it.
  GameObject& screen = screens.addChild(names::kMissionsScreen);
  screen.setSiblingIndex(0);  // under the other screens: the pause screen and the level-up come over it
  screen.ensureComponent<host::RectLayout>().fillParent();
  // 562 tall: six entries fit, and the whole panel stays on a phone's screen under the counters.
  // Left of the clock, which stands under the counters at the right: the panel's right edge keeps
  // that band free, and where the room left of it is too narrow (a larger text size on a phone)
  // the panel is drawn smaller (FitInCanvas).
  GameObject& panel =
      ui.panel(screen, "PanelMisiones", Place{{1, 0.5f}, {1, 0.5f}, {-kClockBandWidth, -38}, {820, 562}});
  ui.picture(panel, "IconoTituloMisiones", "icono_misiones", at(kTop, {-120, -46}, {48, 48}));
  ui.label(panel, "TituloMisiones", "Misiones", 34, at(kTop, {20, -46}, {260, 44}));
  ui.label(panel, "ExplicacionMisiones", "Cumple el objetivo y reclama la recompensa.", 19, at(kTop, {0, -88}, {700, 28}),
           host::TextAlign::Center, true);
  // Room for all six missions: 6 x 66 and the gaps.
  GameObject& list = ui.group(panel, names::kMissionsList, at(kTop, {0, -112}, {kEntryWidth, 440}));
  list.rectLayout()->place(kTop, kTop, {0, -112}, {kEntryWidth, 440});
  list.addComponent<host::StackLayout>(host::StackLayout::Direction::Down, 6);

  m.close = [ref = screen.ref(), close] {
    if (GameObject* o = ref.get()) close(*o);
  };
  ui.iconButton(panel, names::kCloseMissions, "icono_cerrar", Place{kTopRight, kCentre, {-14, -14}, {60, 60}}, m.close);
  auto& fanfare = screen.addComponent<host::SoundSource>(ui.assets().sound("mision_cumplida"));
  fanfare.volume = 0.9f;

  auto& menu = screen.addComponent<MenuMisiones>();
  menu.misionPrefab = entryTemplate(ui, false);
  menu.misionCompletadaPrefab = entryTemplate(ui, true);
  menu.content = list.ref();
  menu.AnimaO = host::Handle<AnimSumOro>(coinLabels);
  host::Handle<host::SoundSource> fanfareRef(fanfare);
  menu.alReclamar = [fanfareRef](const Mision&) {
    if (host::SoundSource* s = fanfareRef.get(); s && s->clip) s->playOneShot(s->clip);
  };
  screen.setActive(false);
  m.screen = &screen;
  m.menu = &menu;

  // The HUD's button, with its mark, under the HUD's blocker.
  host::Handle<UIManager> managerRef(manager);
  host::Button& button = ui.iconButton(hud, names::kMissionsButton, "icono_misiones",
                                       Place{{0, 1}, {0, 1}, {30, -116}, {76, 76}}, [ref = screen.ref(), managerRef] {
                                         GameObject* s = ref.get();
                                         UIManager* mgr = managerRef.get();
                                         if (!s || !mgr || s->activeSelf()) return;
                                         mgr->OpenUI();
                                         mgr->LockMovUI();
                                         s->setActive(true);
                                       });
  ui.label(button.object(), "TextoBotonMisiones", "Misiones", 16, Place{{0.5f, 0}, {0.5f, 1}, {0, 6}, {120, 22}},
           host::TextAlign::Center, false, UiBuilder::kPaper);
  host::ImageWidget& mark = ui.picture(button.object(), names::kMissionsMark, "marca_aviso",
                                       Place{kTopRight, kCentre, {-8, -8}, {32, 32}});
  mark.object().setActive(false);
  button.object().addComponent<AvisoMisiones>().marca = mark.object().ref();
  if (GameObject* blocker = hud.findChild(names::kHudBlocker)) button.object().setSiblingIndex(blocker->siblingIndex());

  // Entries are named after their mission, and a claim button can be pressed while its target
  // is met (the mark keeps every mission's state in memory) and its entry has not paid yet.
  host::Handle<AvisoMisiones> markRef(button.object().getComponent<AvisoMisiones>());
  menu.alCrearEntrada = [markRef](ItemMision& item, const Mision& mision) {
    const std::string id = std::to_string(mision.Id);
    const bool done = !item.completarButton;
    item.object().setName((done ? "EntradaMisionCompletada" : "EntradaMision") + id);
    host::Button* b = item.completarButton.get();
    if (!b) return;
    b->object().setName("ReclamarMision" + id);
    host::Handle<ItemMision> entry(item);
    b->object().addComponent<InteractableWhen>(item.completarButton, [markRef, entry, missionId = mision.Id] {
      const ItemMision* e = entry.get();
      const AvisoMisiones* mark = markRef.get();
      return e && !e->reclamada && mark && mark->PuedeReclamar(missionId);
    });
  };
  m.hudButton = &button;
  return m;
}

}  // namespace layout::farm
