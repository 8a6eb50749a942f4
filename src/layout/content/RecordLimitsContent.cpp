/*
 * Takes the phase counts in catalogue order, so entry id - 1 belongs to that id, and counts
 * fertilizers by looking up successive ids until one is not found.
 */
#include "layout/content/RecordLimitsContent.h"

#include "farm/Fertilizante.h"
#include "layout/content/AnimalCatalogue.h"
#include "layout/content/CropCatalogue.h"

namespace layout::farm {

store::RecordLimits recordLimits() {
  store::RecordLimits limits;
  for (const CropContent& crop : cropCatalogue()) limits.cropPhases.push_back(crop.numFases);
  for (const AnimalContent& animal : animalCatalogue()) limits.animalPhases.push_back(animal.numFases);
  while (Fertilizante::Buscar(limits.fertilizers + 1)) ++limits.fertilizers;
  return limits;
}

}  // namespace layout::farm
