/*
 * Assembles the farm's HUD under one canvas and returns pointers to the parts that other code
 * wires up. The helpers build the repeated or larger pieces: a counter pill, a spot for floating
 * amounts and the experience pill. buildFarmHud calls them in an order that matters, since the
 * experience pill needs the finished water counter and the blocker must come after what it covers,
 * with the pause button after it. The scene's objects hold the widgets; FarmHud only points at
 * them.
 */
#include "layout/farm/hud/FarmHud.h"

#include "farm/AguaLogica.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/FarmTemplates.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/hud/ClockDial.h"
#include "layout/farm/hud/ExperiencePillLayout.h"
#include "layout/farm/hud/FarmHintBar.h"
#include "layout/farm/screens/PauseSettings.h"
#include "layout/kit/AnimationEventSound.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "progression/AnimSumOro.h"
#include "progression/ExperienciaLogica.h"
#include "progression/MonedasLogica.h"
#include "shell/BloquearHUD.h"

namespace layout::farm {
namespace {

using host::GameObject;

// Fractions of a rectangle from its lower-left corner with y up, so {0, 1} is the top left.
// Offsets from the top edge are therefore negative.
constexpr host::Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kBottomLeft{0, 0};

// Gives each sound a child object of its own, so one parent can carry several, as the water labels
// do.
host::Handle<host::SoundSource> sound(GameObject& parent, const char* name, const host::AudioClipRef& clip) {
  return host::Handle<host::SoundSource>(parent.addChild(name).addComponent<host::SoundSource>(clip));
}

// A counter pill with its icon standing over its left end and the number beside it; it shakes
// (and buzzes) when the player cannot pay.
AnimSumOro& counter(GameObject& hud, const UiBuilder& ui, const FarmTemplates& t, const char* name, const char* what,
                    const char* icon, const char* textName, float x, float width) {
  GameObject& pill = ui.group(hud, name, Place{kTopLeft, kTopLeft, {x, -16}, {width, 48}});
  ui.frame(pill, "ui_contador", 8);
  // Centred 4 units inside the left edge, the 64-unit icon reaches from -28 to 36, which leaves 4
  // units before the number at 40.
  ui.picture(pill, std::string("Icono") + what, icon, Place{{0, 0.5f}, {0.5f, 0.5f}, {4, 0}, {64, 64}});
  // The number is centred on the pill's face, above its darker underside.
  ui.label(pill, textName, "", 28, Place{{0, 0}, {0, 0}, {40, 6}, {width - 48, 44}}, host::TextAlign::Left);
  pill.addComponent<host::Animator>(t.counterShake).useRealTime = true;  // shakes even when paused
  const std::string refusal = std::string("SonidoRechazo") + what;
  pill.addComponent<AnimationEventSound>(kRefusalEvent, sound(pill, refusal.c_str(), ui.assets().sound("rechazo")));
  return pill.addComponent<AnimSumOro>();
}

// Where a counter's gains and losses float: a point below the counter.
AnimSumOro& labelSpot(GameObject& hud, const UiBuilder& ui, const FarmTemplates& t, const char* name, float x) {
  // Below the counter: the labels rise towards it and are gone before they reach it.
  GameObject& spot = ui.group(hud, name, Place{kTopLeft, {0.5f, 0.5f}, {x, -118}, {1, 1}});
  AnimSumOro& a = spot.addComponent<AnimSumOro>();
  a.Sumar = t.gainLabel;
  a.Restar = t.lossLabel;
  // The spot names itself as the parent for its amounts, which is where clearFloating in the
  // notices looks for them.
  a.parentTransform = spot.ref();
  return a;
}

// Creates the widgets first, then hands the same ones to two components: ExperienciaLogica gets
// the labels and the fill, ExperiencePillLayout the pieces and their left neighbour. A widget
// replaced here must be replaced in both lists.
void experience(GameObject& hud, const UiBuilder& ui, GameObject& waterCounter) {
  // The right edge stands 100 units from the screen's, because the pause button takes 16 to 80; 20
  // units stay between them.
  GameObject& pill = ui.group(hud, names::kExperience, Place{kTopRight, kTopRight, {-100, -16}, {560, 48}});
  ui.frame(pill, "ui_contador", 8);
  ui.picture(pill, "IconoNivel", "icono_nivel", Place{{0, 0.5f}, {0.5f, 0.5f}, {4, 0}, {64, 64}});
  host::Label& level =
      ui.label(pill, names::kLevelText, "", 24, Place{{0, 0}, {0, 0}, {40, 6}, {112, 44}}, host::TextAlign::Left);
  host::ImageWidget& star = ui.picture(pill, "IconoXP", "icono_xp", Place{{0, 0.5f}, {0.5f, 0.5f}, {172, 0}, {48, 48}});
  // The text runs from 198 to 382, and the bar starts at 560 - 12 - 160 = 388, so both fit the
  // pill at these starting sizes.
  host::Label& xp =
      ui.label(pill, names::kExperienceText, "", 22, Place{{0, 0}, {0, 0}, {198, 6}, {184, 44}}, host::TextAlign::Left);
  GameObject& bar = ui.group(pill, "BarraExperiencia", Place{{1, 0.5f}, {1, 0.5f}, {-12, 0}, {160, 28}});
  ui.frame(bar, "ui_barra_marco", 4).raycastTarget = false;
  GameObject& fillObject = bar.addChild(names::kExperienceFill);
  auto& fill = fillObject.addComponent<host::ImageWidget>(ui.assets().sprite("ui_barra_relleno"));
  fill.raycastTarget = false;
  fill.fill = host::FillMethod::Horizontal;
  // Starts empty, so no progress shows before a value is set.
  fill.fillAmount = 0;
  fillObject.rectLayout()->fillParent(8);  // the fill runs 4 art pixels inside the frame

  auto& display = pill.addComponent<ExperienciaLogica>();
  display.textoExperiencia = host::Handle<host::Label>(xp);
  display.textoNivel = host::Handle<host::Label>(level);
  display.fillImage = host::Handle<host::ImageWidget>(fill);

  auto& arrange = pill.addComponent<ExperiencePillLayout>();
  arrange.pill = host::Handle<host::RectLayout>(pill.rectLayout());
  arrange.level = host::Handle<host::Label>(level);
  arrange.star = host::Handle<host::RectLayout>(star.object().rectLayout());
  arrange.experience = host::Handle<host::Label>(xp);
  arrange.bar = host::Handle<host::RectLayout>(bar.rectLayout());
  // The water counter must already exist, as its rectangle is taken here.
  arrange.leftNeighbour = host::Handle<host::RectLayout>(waterCounter.rectLayout());
}

}  // namespace

// Both callbacks are moved into their buttons, so they are spent once this returns. The farm,
// cropLayer, water and well handles of the help line stay unset here; buildFarmNotices supplies
// the last two.
FarmHud buildFarmHud(host::Scene& scene, const UiBuilder& ui, const FarmTemplates& t, std::function<void()> onPause,
                     std::function<void()> onEndPlanting) {
  FarmHud hud;
  GameObject& root = scene.createObject(names::kHud);
  root.addComponent<host::Canvas>();
  hud.root = &root;

  hud.coinCounter = &counter(root, ui, t, names::kCoinCounter, "Oro", "icono_moneda", names::kCoinText, 44, 188);
  // The result is used without a check because counter() has just made a label of this name. The
  // lookup must stay after that call and use the same name.
  root.findInDescendants(names::kCoinText)->addComponent<MonedasLogica>();
  // The coin pill ends at 44 + 188 = 232 and this pill's icon starts at 276 - 28 = 248, so 16
  // units stay free between them.
  hud.waterCounter = &counter(root, ui, t, names::kWaterCounter, "Agua", "icono_agua", names::kWaterText, 276, 150);
  root.findInDescendants(names::kWaterText)->addComponent<AguaLogica>();

  // Right of the middle of the coin counter: a 132-unit label there clears the missions button
  // below the counters (x 30 to 106) on its way up.
  hud.coinLabels = &labelSpot(root, ui, t, names::kCoinLabels, 180);
  hud.coinLabels->audioSourceOro = sound(hud.coinLabels->object(), "SonidoMonedas", ui.assets().sound("moneda_gana"));
  // The middle of the water counter: 276 + 150 / 2 = 351.
  hud.waterLabels = &labelSpot(root, ui, t, names::kWaterLabels, 351);
  hud.waterLabels->audioSourceAgua = sound(hud.waterLabels->object(), "SonidoAguaGasta", ui.assets().sound("agua_pierde"));
  hud.waterLabels->audioSourceAguaRec =
      sound(hud.waterLabels->object(), "SonidoAguaRecoge", ui.assets().sound("agua_gana"));

  experience(root, ui, hud.waterCounter->object());

  GameObject& bar = ui.group(root, names::kHintBar, Place{kBottomLeft, kBottomLeft, {16, 8}, {780, 56}});
  ui.frame(bar, "ui_contador", 8).color = {255, 255, 255, 235};
  // The text ends at 18 + 610 = 628 and the button starts at 780 - 8 - 140 = 632, so a wider text
  // would run under the button.
  host::Label& hintText = ui.label(bar, names::kHintText, "", 20, Place{{0, 0}, {0, 0}, {18, 6}, {610, 46}},
                                   host::TextAlign::Left, true);
  hud.endPlantingButton = &ui.textButton(bar, names::kEndPlantingButton, "Terminar",
                                         Place{{1, 0.5f}, {1, 0.5f}, {-8, 0}, {140, 44}}, std::move(onEndPlanting), 20);
  // Hidden from the start, to agree with planting mode being off; FarmHintBar then switches it by
  // comparing this flag with the mode.
  hud.endPlantingButton->object().setActive(false);
  hud.hint = &bar.addComponent<FarmHintBar>();
  hud.hint->text = host::Handle<host::Label>(hintText);
  hud.hint->endPlantingButton = hud.endPlantingButton->object().ref();
  // The help line finds signs by comparing these names exactly and keeps only the pointers, so the
  // strings must outlive it.
  hud.hint->waterSign = kWaterSignName;
  hud.hint->harvestSign = kHarvestSignName;
  hud.hint->witheredSign = kWitheredSignName;

  buildClockDial(root, ui);
  buildFrameCounter(root, ui);

  // Last, so it lies over everything of the HUD (the screens have their own canvas above).
  GameObject& blocker = root.addChild(names::kHudBlocker);
  auto& dim = blocker.addComponent<host::ImageWidget>();
  dim.color = {18, 28, 16, 110};
  // The image starts disabled, so the farm is not dimmed when the HUD first appears.
  dim.setEnabled(false);
  blocker.rectLayout()->fillParent();
  blocker.addComponent<BloquearHUD>();
  // Over the blocker: the game can be paused with any screen open.
  hud.pauseButton = &ui.iconButton(root, names::kPauseButton, "icono_pausa",
                                   Place{kTopRight, kTopRight, {-16, -8}, {64, 64}}, std::move(onPause));
  return hud;
}

}  // namespace layout::farm
