/*
 * Writes one line for each owned animal and a summary below the title. Occupied pens are packed
 * from the first label down, so a line's number is not the pen's number. Texts are compared before
 * they are set, so unchanged labels are left alone.
 */
#include "layout/farm/world/BarnInventoryList.h"

#include <cmath>

#include <fmt/format.h>

#include "animals/AnimalsControler.h"
#include "farm/TileMap_plant_controler.h"
#include "host/ui/Label.h"

namespace layout::farm {

void BarnInventoryList::Refresh() {
  const AnimalsControler* p = pens.get();
  if (!p) return;
  std::size_t line = 0, owned = 0;
  for (std::size_t i = 0; i < p->AnimalPens.size(); ++i) {
    const Animal* r = p->RegistroDe(i);
    // Without a record `info` is null too, so the check below also guards the later uses of `r`.
    const AnimalInfo* info = r ? p->InfoDe(r->TipoAnimal) : nullptr;
    if (!p->AnimalPens[i].isOccupied || !info) continue;
    ++owned;
    // Types start at 1. Type 0 wraps to a huge index and, like other unknown types, shows its
    // number.
    const std::string& name = static_cast<std::size_t>(r->TipoAnimal - 1) < animalNames.size()
                                  ? animalNames[static_cast<std::size_t>(r->TipoAnimal - 1)]
                                  : std::to_string(r->TipoAnimal);
    // Ready is tested before hungry and wins if both hold.
    if (r->faseCrecimiento >= info->numFases) {
      text_ = fmt::format("{}: ¡lista! Tócala en su corral: ${}", name, info->ganancia);
    } else if (r->SenalComida) {
      text_ = fmt::format("{}: fase {} de {}, ¡tiene hambre! (${})", name, r->faseCrecimiento + 1, info->numFases,
                          info->valorAlimento);
    } else {
      // Growth counts game seconds; the farm runs at 60 of them a real second.
      const float left = (info->tiempoFase - r->Edad) / TileMap_plant_controler::kEscalaTiempoGranja;
      text_ = fmt::format("{}: fase {} de {}, pedirá comida en {} s", name, r->faseCrecimiento + 1, info->numFases,
                          static_cast<int>(std::ceil(std::max(left, 0.0f))));
    }
    if (line < lines.size())
      if (host::Label* l = lines[line++].get(); l && l->text() != text_) l->setText(text_);
  }
  // Clears lines left from a longer list.
  for (; line < lines.size(); ++line)
    if (host::Label* l = lines[line].get(); l && !l->text().empty()) l->setText("");
  if (host::Label* s = summary.get()) {
    text_ = owned == 0 ? std::string("Aún no tienes animales: toca un corral vacío.")
                       : fmt::format("Tienes {} {} en {} corrales.", owned, owned == 1 ? "animal" : "animales",
                                     p->AnimalPens.size());
    if (s->text() != text_) s->setText(text_);
  }
}

}  // namespace layout::farm
