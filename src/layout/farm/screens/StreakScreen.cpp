#include "layout/farm/screens/StreakScreen.h"

#include <string>

#include "host/audio/SoundSource.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/InteractableWhen.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "progression/AnimSumOro.h"
#include "progression/RachaLogica.h"

namespace layout::farm {
namespace {

using host::GameObject;
using host::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
// "reclamado" fits its button at every text size and screen (in the regular face, the widest
// word of the row).
constexpr float kSlotWidth = 146, kSlotGap = 6;

// One day: the day on top, the coins in the middle, the claim button below (the slot's second
// child, as the streak expects).
void daySlot(GameObject& row, const UiBuilder& ui, int day, host::Handle<RachaLogica> streak) {
  const float x = (static_cast<float>(day) - 4.0f) * (kSlotWidth + kSlotGap);
  const std::string n = std::to_string(day);
  GameObject& slot = ui.group(row, "DiaRacha" + n, at(kCentre, {x, 0}, {kSlotWidth, 220}));
  auto& frame = ui.frame(slot, "ui_contador", 8);
  frame.raycastTarget = false;
  if (day == 7) frame.color = {255, 236, 170, 255};  // the last day stands out

  GameObject& top = ui.group(slot, "CabeceraDia" + n, at(kTop, {0, -20}, {kSlotWidth, 36}));
  ui.label(top, "TituloDia" + n, "Día " + n, 22, at(kCentre, {0, 0}, {kSlotWidth, 32}));
  ui.picture(top, "MonedasDia" + n, "icono_moneda", at(kCentre, {0, -48}, {48, 48}));
  host::Label& coins = ui.label(top, "PremioDia" + n, "", 22, at(kCentre, {0, -90}, {kSlotWidth, 30}));
  coins.format("${}", RachaLogica::Recompensa(day));

  host::Button& claim = ui.textButton(
      slot, "BotonRacha" + n, "", Place{kBottom, kBottom, {0, 10}, {kSlotWidth - 6, 52}},
      [streak, day] {
        if (RachaLogica* r = streak.get()) r->claimReward(day);
      },
      17);
  // Days not reached yet keep this look: a dash, not pressable.
  host::Label& caption = *claim.object().findChild("TextoBotonRacha" + n)->getComponent<host::Label>();
  caption.setText("—");
  if (ui.assets().font != host::kNoFont) caption.font = ui.assets().font;
  claim.setInteractable(false);
}

}  // namespace

StreakLayout buildStreakScreen(GameObject& screens, const UiBuilder& ui, std::function<void(GameObject&)> close,
                               AnimSumOro& coinLabels) {
  StreakLayout s;
  // No shade of its own: the streak sets the screen flags, so the HUD blocker dims the farm and
  // takes the touches around the panel; a second shade would leave the counters too dark to read.
  GameObject& screen = screens.addChild(names::kStreakScreen);
  screen.setSiblingIndex(0);  // under the other screens: the pause screen comes over it
  screen.ensureComponent<host::RectLayout>().fillParent();
  GameObject& panel = ui.panel(screen, "PanelRacha", at(kCentre, {0, 0}, {1100, 440}));
  // The calendar beside the title, clear of the line under it.
  ui.picture(panel, "IconoRacha", "icono_racha", at(kTop, {-190, -44}, {46, 46}));
  ui.label(panel, "TituloRacha", "Recompensa diaria", 34, at(kTop, {30, -48}, {400, 44}));
  ui.label(panel, "ExplicacionRacha", "Vuelve cada día: la recompensa crece. Si faltas un día, la racha empieza de nuevo.",
           19, at(kTop, {0, -94}, {940, 28}), host::TextAlign::Center, true);

  // The streak decides the day when it first becomes active, so it lives on an object that is
  // always shown, not on the hidden screen it opens.
  auto& streak = screens.addChild("RachaDiaria").addComponent<RachaLogica>();
  host::Handle<RachaLogica> streakRef(streak);
  GameObject& row = ui.group(panel, names::kStreakSlots, at(kCentre, {0, -34}, {7 * kSlotWidth + 6 * kSlotGap, 220}));
  for (int day = 1; day <= 7; ++day) daySlot(row, ui, day, streakRef);

  s.close = [ref = screen.ref(), close, streakRef] {
    const RachaLogica* r = streakRef.get();
    GameObject* o = ref.get();
    if (o && (!r || !r->RecompensaPendiente())) close(*o);
  };
  host::Button& closeButton = ui.textButton(panel, names::kCloseStreak, "Seguir", Place{kBottom, kBottom, {380, 22}, {170, 52}},
                                            s.close, 22);
  auto& closeWhenClaimed =
      closeButton.object().addComponent<InteractableWhen>(host::Handle<host::Button>(closeButton), [streakRef] {
        const RachaLogica* r = streakRef.get();
        return !r || !r->RecompensaPendiente();
      });
  // A claim makes "Seguir" pressable at once, not one frame later.
  host::Handle<InteractableWhen> closeRef(closeWhenClaimed);
  for (int day = 1; day <= 7; ++day)
    if (GameObject* b = row.findInDescendants("BotonRacha" + std::to_string(day)))
      b->getComponent<host::Button>()->onClick.add([closeRef] {
        if (InteractableWhen* c = closeRef.get()) c->Refresh();
      });
  auto& chime = screen.addComponent<host::SoundSource>(ui.assets().sound("racha"));
  chime.playOnShow = true;

  streak.menuRacha = screen.ref();
  streak.AnimaO = host::Handle<AnimSumOro>(coinLabels);
  screen.setActive(false);
  s.screen = &screen;
  s.streak = &streak;
  return s;
}

}  // namespace layout::farm
