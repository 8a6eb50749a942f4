#include "layout/farm/hud/FarmNotices.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "farm/AguaLogica.h"
#include "farm/Celdas.h"
#include "farm/SumarAgua.h"
#include "farm/TileMap_plant_controler.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/hud/FarmHintBar.h"
#include "layout/farm/hud/FarmHud.h"
#include "layout/kit/FloatingNotice.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "progression/AnimSumOro.h"
#include "shell/UIManager.h"

namespace layout::farm {
namespace {

using host::GameObject;

constexpr host::Vec2 kTopLeft{0, 1};
constexpr float kTextSize = 22;
// Over a plot: a text of at most two lines this wide.
constexpr float kPlotWidth = 360, kLine = 28;
// Beside a counter: one line under it, its left edge under the counter's.
constexpr float kCounterNoticeWidth = 400, kCounterNoticeHeight = 44, kUnderCounters = -70;
// The HUD's counters' left edges (FarmHud).
constexpr float kCoinCounterX = 44, kWaterCounterX = 276;

float sceneScale(float timeScale) { return timeScale > 0 ? timeScale : TileMap_plant_controler::kEscalaTiempoGranja; }

FloatingNotice& notice(GameObject& canvas, const UiBuilder& ui, const char* pillName, const char* textName,
                       const Place& place, host::Color tint) {
  GameObject& pill = ui.group(canvas, pillName, place);
  NineSliceImage& frame = ui.frame(pill, "ui_contador", 8);
  frame.color = tint;
  frame.raycastTarget = false;  // a notice never takes a tap meant for the map or a button
  host::Label& text = ui.label(pill, textName, "", kTextSize, Place{}, host::TextAlign::Center);
  text.raycastTarget = false;
  text.object().rectLayout()->fillParent(6);
  auto& n = pill.addComponent<FloatingNotice>();
  n.text = host::Handle<host::Label>(text);
  pill.setActive(false);
  return n;
}

// Removes the amounts still floating up from a counter's label spot and the spots within it (the
// well's); the spots and their sounds stay.
void clearFloating(GameObject& o, const AnimSumOro& spot) {
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject& child = o.child(i);
    if (child.isDestroying()) continue;
    if (child.name() == spot.Sumar.name() || child.name() == spot.Restar.name())
      o.scene().destroy(child);
    else
      clearFloating(child, spot);
  }
}

void clearFloating(AnimSumOro* spot) {
  if (spot) clearFloating(spot->object(), *spot);
}

}  // namespace

std::string waitNotice(float growthLeft, float multiplier, float timeScale) {
  const float rate = sceneScale(timeScale) * (multiplier > 0 ? multiplier : 1.0f);
  const double seconds = std::max(0.0, static_cast<double>(growthLeft) / rate);
  // Tenths, rounded up (a hair over a tenth's edge, as float sums leave it, does not count).
  const double tenths = std::max(1.0, std::ceil(seconds * 10.0 - 1e-3));
  return fmt::format("Falta {:.1f}s.", tenths / 10.0);
}

std::string closedLandNotice(MotivoCerrado why, std::optional<float> buildLeft) {
  switch (why) {
    case MotivoCerrado::LejosDeLaTierra: return "Solo se compra terreno junto a tu tierra.";
    case MotivoCerrado::ObraAlLado: return "Espera a que acabe la obra de al lado.";
    case MotivoCerrado::EnObras:
      // Counted as the block's countdown label counts: a real second per game minute.
      if (buildLeft && *buildLeft > 0)
        return fmt::format("En obras: lista en {}s.", static_cast<long long>(std::ceil(*buildLeft / 60.0f)));
      return "En obras: pronto estará lista.";
    case MotivoCerrado::NoSeVende: return "Este terreno no se vende.";
  }
  return {};
}

FarmNotices buildFarmNotices(host::Scene& scene, const UiBuilder& ui, TileMap_plant_controler& farm,
                             TilemapGroupCreator& land, const FarmHud& hud, SumarAgua& well) {
  GameObject& canvas = scene.createObject(names::kTapNotices);
  // Over the screens (10) and the restore screen (12), under the save strip (15).
  canvas.addComponent<host::Canvas>().sortingOrder = 14;

  FarmNotices n;
  const host::Color paper{255, 248, 226, 240}, refusal{255, 222, 214, 245};
  n.plot = &notice(canvas, ui, names::kPlotNoticePill, names::kPlotNotice,
                   Place{{0, 0}, {0.5f, 0}, {0, 0}, {kPlotWidth, 44}}, paper);
  n.plot->wrap = [ui](std::string_view line) { return ui.wrap(line, kTextSize, kPlotWidth - 28); };
  n.plot->onlyWhileShown = farm.object().ref();
  // A screen opened over the farm (the missions, a panel) is read without the plot's note on it.
  n.plot->hideWhen = [] { return UIManager::IsUIOpen; };
  n.coins = &notice(
      canvas, ui, names::kCoinNoticePill, names::kCoinNotice,
      Place{kTopLeft, kTopLeft, {kCoinCounterX, kUnderCounters}, {kCounterNoticeWidth, kCounterNoticeHeight}}, refusal);
  n.water =
      &notice(canvas, ui, names::kWaterNoticePill, names::kWaterNotice,
              Place{kTopLeft, kTopLeft, {kWaterCounterX, kUnderCounters}, {kCounterNoticeWidth, kCounterNoticeHeight}},
              refusal);
  for (FloatingNotice* each : {n.plot, n.coins, n.water}) {
    each->lineUnits = kLine;
    each->paddingUnits = 14;
  }
  for (FloatingNotice* counterNotice : {n.coins, n.water}) {
    counterNotice->riseUnits = 0;  // it fades where it is, under its counter
    counterNotice->onlyWhileShown = hud.root->ref();
  }

  // The last refusal is the one told: the two counter notices share the row under the counters.
  // The amounts floating up there (a drag's last waterings) go, so the reason is not read through
  // them: the coins' notice reaches under both counters, the water's under its own.
  host::Handle<FloatingNotice> plot(n.plot), coins(n.coins), water(n.water);
  host::Handle<AnimSumOro> coinAmounts(hud.coinLabels), waterAmounts(hud.waterLabels);
  hud.coinCounter->OnNoHay.add([coins, water, coinAmounts, waterAmounts] {
    clearFloating(coinAmounts.get());
    clearFloating(waterAmounts.get());
    if (FloatingNotice* w = water.get()) w->Hide();
    if (FloatingNotice* c = coins.get()) c->Show(kNotEnoughCoinsText);
  });
  hud.waterCounter->OnNoHay.add([coins, water, waterAmounts] {
    clearFloating(waterAmounts.get());
    if (FloatingNotice* c = coins.get()) c->Hide();
    if (FloatingNotice* w = water.get()) w->Show(kNotEnoughWaterText);
  });

  // Over the plot: the notice's foot stands at the top of the plot's cell.
  host::Handle<TileMap_plant_controler> farmRef(farm);
  auto over = [farmRef](const CellPos& cell) {
    const TileMap_plant_controler* f = farmRef.get();
    const host::Tilemap* map = f ? f->tilemap.get() : nullptr;
    return map ? map->cellCenter(Celdas::AHost(cell)) + host::Vec3(0, 0.5f, 0) : host::Vec3{};
  };
  farm.OnAunNoPideAgua.add([plot, over](const CellPos& cell, float left, float multiplier) {
    if (FloatingNotice* p = plot.get()) p->ShowOver(over(cell), waitNotice(left, multiplier, host::Time::scale()));
  });
  land.OnTerrenoCerrado.add([plot, over, farmRef](const CellPos& cell, MotivoCerrado why) {
    std::optional<float> left;
    if (const TileMap_plant_controler* f = farmRef.get())
      if (const Parcela* p = f->parcelas.find(cell); p && p->Construyendo) left = p->TiempoDesbloqueo;
    if (FloatingNotice* p = plot.get()) p->ShowOver(over(cell), closedLandNotice(why, left));
  });

  hud.hint->water =
      host::Handle<AguaLogica>(hud.root->findInDescendants(names::kWaterText)->getComponent<AguaLogica>());
  hud.hint->well = host::Handle<SumarAgua>(well);
  return n;
}

}  // namespace layout::farm
