/*
 * Keeps a one-line piece of advice in step with the farm. Each frame counts down real time and
 * checks planting mode; when the mode flips or the time runs out, Refresh asks Decide for the most
 * pressing hint and has Describe write it. The last hint and crop are remembered, so the label is
 * touched only when its sentence would change.
 */
#include "layout/farm/FarmHintBar.h"

#include <cstring>

#include "farm/TileMap_plant_controler.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Label.h"
#include "layout/farm/CropCatalogue.h"

namespace layout::farm {

void FarmHintBar::onStart() {
  signs_.reserve(160);  // at most one or two signs per plot
  Refresh();
}

// A swap from one crop to another leaves the button as it was, so that new name waits for the
// countdown.
void FarmHintBar::onFrame(const host::FrameStep& step) {
  // Planting mode is told at once; the rest a few times a second.
  untilNext_ -= static_cast<float>(step.realStep);
  if (ShowEndPlantingButton() || untilNext_ <= 0) Refresh();
}

// Returns true only when the button's state flipped, which is what triggers the early refresh. A
// missing farm counts as not planting.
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
  const TileMap_plant_controler* f = farm.get();
  const std::int32_t crop = f ? f->planta : 0;
  // The crop matters only under Planting: going from crop 1 to 2 rewrites the text there, but not
  // while Harvest shows. shownOnce_ forces the first write even if hint_ already equals the
  // answer.
  if (shownOnce_ && now == hint_ && (now != Hint::Planting || crop == shownCrop_)) return;
  hint_ = now;
  shownCrop_ = crop;
  shownOnce_ = true;
  if (host::Label* label = text.get()) Describe(now, crop, *label);
}

FarmHintBar::Hint FarmHintBar::Decide() {
  signs_.clear();
  scene().findAllWithTag("Señal", signs_);
  bool water = false, harvest = false, withered = false;
  for (const host::GameObject* s : signs_) {
    // A sign on its way out no longer asks for anything.
    if (s->isDestroying()) continue;
    const char* name = s->name().c_str();
    withered |= std::strcmp(name, witheredSign) == 0;
    harvest |= std::strcmp(name, harvestSign) == 0;
    water |= std::strcmp(name, waterSign) == 0;
  }
  // Keeps the reserved capacity but no pointers, since signs may be destroyed before the next
  // call.
  signs_.clear();
  // What the crops ask for comes first; planting mode is said when nothing waits.
  if (harvest) return Hint::Harvest;
  if (water) return Hint::Water;
  if (withered) return Hint::Clear;
  if (const TileMap_plant_controler* f = farm.get(); f && f->planta != 0) return Hint::Planting;
  if (const host::Tilemap* crops = cropLayer.get(); crops && crops->tileCount() > 0) return Hint::Growing;
  return Hint::Plant;
}

void FarmHintBar::Describe(Hint hint, std::int32_t plantingCrop, host::Label& label) {
  switch (hint) {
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
      if (const CropContent* c = cropById(plantingCrop))
        label.format("Plantando {} (${}): toca parcelas libres.", lowerCaseName(*c), c->precio);
      else
        label.setText("Plantando: toca parcelas libres.");
      return;
  }
}

}  // namespace layout::farm
