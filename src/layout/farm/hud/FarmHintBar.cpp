/*
 * Picks one line of help from the farm's present state and writes it to a label when it changes. A
 * countdown in real seconds drives Refresh, and a switch of planting mode triggers it at once.
 * Refresh runs in a fixed order: Decide picks the hint, Detail finds the number that goes with it,
 * and Describe turns both into text. Decide leaves the seconds of water in waterLasts_ for Detail,
 * so these two calls cannot be swapped. The rate helpers and Describe are static and use no state
 * of the component.
 */
#include "layout/farm/hud/FarmHintBar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "farm/AguaLogica.h"
#include "farm/SumarAgua.h"
#include "farm/TileMap_plant_controler.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/ui/Label.h"
#include "layout/content/CropCatalogue.h"
#include "store/Semilla.h"
#include "world/Sequia.h"

namespace layout::farm {

void FarmHintBar::onStart() {
  signs_.reserve(160);  // at most one or two signs per plot
  Refresh();
}

void FarmHintBar::onFrame(const host::FrameStep& step) {
  // Planting mode is told at once; the rest a few times a second.
  untilNext_ -= static_cast<float>(step.realStep);
  // The button check stands first so that it runs every frame; behind the timer test it would be
  // skipped whenever the timer is due.
  if (ShowEndPlantingButton() || untilNext_ <= 0) Refresh();
}

// Compares the button's own active flag with planting mode, so a true result marks the one call
// that switched it. A missing farm counts as planting mode off and hides the button.
bool FarmHintBar::ShowEndPlantingButton() {
  const TileMap_plant_controler* f = farm.get();
  host::GameObject* button = endPlantingButton.get();
  if (!button) return false;
  const bool planting = f && f->planta != 0;
  if (button->activeSelf() == planting) return false;
  button->setActive(planting);
  return true;
}

void FarmHintBar::Refresh() {
  untilNext_ = interval;
  ShowEndPlantingButton();
  const Hint now = Decide();
  const std::int32_t detail = Detail(now);
  // The label is written only when the hint or its number differs from what it shows; shownOnce_
  // lets the first text through whatever the starting values are.
  if (shownOnce_ && now == hint_ && detail == shownDetail_) return;
  hint_ = now;
  shownDetail_ = detail;
  shownOnce_ = true;
  if (host::Label* label = text.get()) Describe(now, detail, *label);
}

std::int32_t FarmHintBar::Detail(Hint hint) const {
  if (hint == Hint::Planting) {
    const TileMap_plant_controler* f = farm.get();
    return f ? f->planta : 0;
  }
  if (hint == Hint::NoWater) {
    const SumarAgua* w = well.get();
    return w ? WellWaitSeconds(*w, host::Time::scale()) : 0;
  }
  if (hint == Hint::WaterRunsOut) return waterLasts_;
  return 0;
}

// Each growing crop adds cost * multiplier * scale / phase time. A watering of 2 units, a phase of
// 600 game seconds, multiplier 1 and scale 60 give 2 * 60 / 600 = 0.2 units per real second.
float FarmHintBar::WaterPerSecond(const TileMap_plant_controler& f, std::int32_t wateringCost, float timeScale) {
  // While the game stands still (paused) the rate is told at the farm's own pace.
  const float scale = timeScale > 0 ? timeScale : TileMap_plant_controler::kEscalaTiempoGranja;
  float perSecond = 0;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const ParcelaMap::Entrada& e = f.parcelas.slot(i);
    if (!e.presente || e.semillaDañada || !SecuenciaParcelas::Cumple(e, SecuenciaParcelas::Filtro::ConSemilla))
      continue;
    const std::optional<Semilla> seed = e.parcela.GetSemillaPlantada();
    // Seed IDs count from 1 while cultivos counts from 0, so the range is checked before the ID is
    // used as an index.
    if (!seed || seed->Marchito || seed->ID < 1 || static_cast<std::size_t>(seed->ID) > f.cultivos.size()) continue;
    const Cultivo& crop = f.cultivos[static_cast<std::size_t>(seed->ID - 1)];
    // A crop at or past its last phase drinks no more, and a wait of zero would divide by zero
    // below.
    if (seed->Fase >= crop.numFases || crop.tiempoDeEspera <= 0) continue;
    const float multiplier = e.parcela.MultiplicadorCrecimiento > 0 ? e.parcela.MultiplicadorCrecimiento : 1.0f;
    perSecond += static_cast<float>(wateringCost) * multiplier * scale / crop.tiempoDeEspera;
  }
  return perSecond;
}

std::int32_t FarmHintBar::WellWaitSeconds(const SumarAgua& w, float timeScale) {
  if (w.able) return 0;
  // While the game stands still (paused) the wait is told at the farm's own pace.
  const float scale = timeScale > 0 ? timeScale : TileMap_plant_controler::kEscalaTiempoGranja;
  const float left = std::max(0.0f, w.cooldown - w.timewait) / scale;
  // At least 1 while the well is not able, because Describe reads 0 as ready. With cooldown 600,
  // timewait 90 and scale 60, 8.5 seconds are left and the result is 9.
  return std::max(1, static_cast<std::int32_t>(std::ceil(left)));
}

FarmHintBar::Hint FarmHintBar::Decide() {
  signs_.clear();
  scene().findAllWithTag("Señal", signs_);
  bool thirsty = false, harvest = false, withered = false;
  for (const host::GameObject* s : signs_) {
    // A sign on its way out no longer speaks for its crop.
    if (s->isDestroying()) continue;
    const char* name = s->name().c_str();
    withered |= std::strcmp(name, witheredSign) == 0;
    harvest |= std::strcmp(name, harvestSign) == 0;
    thirsty |= std::strcmp(name, waterSign) == 0;
  }
  // Drops the raw pointers, which may dangle by the next look, but keeps the vector's capacity.
  signs_.clear();
  // No water comes first: until the well is used, a thirsty crop cannot be helped. Then what
  // the crops ask for; planting mode is said when nothing waits.
  const AguaLogica* w = water.get();
  if (w && w->agua <= 0) return Hint::NoWater;
  // Then the warning before it runs out: the farm's present thirst against the water left.
  if (const TileMap_plant_controler* f = farm.get(); w && f) {
    const std::int32_t cost =
        Sequia::sequia ? TileMap_plant_controler::kCosteRiegoSequia : TileMap_plant_controler::kCosteRiego;
    const float perSecond = WaterPerSecond(*f, cost, host::Time::scale());
    // With no thirst the value lands one second past the limit, which avoids the division and
    // gives no warning. With 30 units left and 0.75 drunk per second it is 40, so the warning
    // shows 40.
    const float lasts = perSecond > 0 ? static_cast<float>(w->agua) / perSecond : kWarnSeconds + 1;
    if (lasts <= kWarnSeconds) {
      waterLasts_ = std::max(1, static_cast<std::int32_t>(std::ceil(lasts)));
      return Hint::WaterRunsOut;
    }
  }
  // One crop is enough to set a flag, so the order of these tests decides what is told when
  // several crops ask for different things.
  if (harvest) return Hint::Harvest;
  if (thirsty) return Hint::Water;
  if (withered) return Hint::Clear;
  if (const TileMap_plant_controler* f = farm.get(); f && f->planta != 0) return Hint::Planting;
  if (const host::Tilemap* crops = cropLayer.get(); crops && crops->tileCount() > 0) return Hint::Growing;
  return Hint::Plant;
}

void FarmHintBar::Describe(Hint hint, std::int32_t detail, host::Label& label) {
  switch (hint) {
    case Hint::NoWater:
      if (detail > 0)
        label.format("Sin agua: el pozo tendrá agua en {}s; tócalo entonces.", detail);
      else
        label.setText("Sin agua: toca el pozo (a la izquierda) para sacar más.");
      return;
    case Hint::WaterRunsOut: label.format("El agua se acaba en {} s a este ritmo: usa el pozo.", detail); return;
    case Hint::Plant:
      label.setText("Toca una parcela de tierra para plantar o abonar.");
      return;
    case Hint::Growing:
      label.setText("Tus cultivos crecen. Riégalos cuando pidan agua.");
      return;
    case Hint::Water:
      label.setText("Un cultivo pide agua: tócalo para regarlo.");
      return;
    case Hint::Harvest:
      label.setText("¡Cosecha lista! Toca el cultivo de la cesta.");
      return;
    case Hint::Clear:
      label.setText("Un cultivo se secó: tócalo para limpiar la parcela.");
      return;
    case Hint::Planting:
      // An id that the catalogue does not know gets the line without name and price.
      if (const CropContent* c = cropById(detail))
        label.format("Plantando {} (${}): toca parcelas libres.", lowerCaseName(*c), c->precio);
      else
        label.setText("Plantando: toca parcelas libres.");
      return;
  }
}

}  // namespace layout::farm
