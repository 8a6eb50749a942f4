#pragma once
// One entry of the animal catalogue: animal type t (1, 2, 3 ...) is entry t - 1 of the pens
// controller's AnimalsInfo; type 0 means an empty pen. The entries are content of the farm's
// layout (src/layout/content/AnimalCatalogue.cpp); types 1, 2 and 3 are the chicken, the pig and
// the cow, which missions 5, 6 and 7 count.
#include <cstdint>

#include "host/animation/AnimatorController.h"
#include "host/render/Sprite.h"

struct AnimalInfo {
  /// The animal in its pen and on its shop button.
  host::SpritePtr animalSprite;
  /// The animal's sign while it is hungry.
  host::SpritePtr signSprite;
  /// Growth phases; the animal is fed this many times before it can be released.
  std::int32_t numFases = 0;
  /// Game seconds of play after which a growing animal asks for food.
  float tiempoFase = 0;
  /// Coins: purchase, one feeding, the payout at release.
  std::int32_t precio = 0;
  std::int32_t valorAlimento = 0;
  std::int32_t ganancia = 0;
  /// Experience granted at release.
  std::int32_t experiencia = 0;
  /// The player level from which the shop offers it.
  std::int32_t nivelDesbloqueo = 0;
  /// The walking animations, with the states "Walk_Up_Right" and "Walk_Down_Left".
  host::ControllerPtr animatorController;

  AnimalInfo() = default;
  /// Every field but signSprite, in the catalogue's order.
  AnimalInfo(host::SpritePtr animalSprite, std::int32_t numFases, float tiempoFase, std::int32_t precio,
             std::int32_t valorAlimento, std::int32_t ganancia, std::int32_t experiencia, std::int32_t nivelDesbloqueo,
             host::ControllerPtr animatorController)
      : animalSprite(std::move(animalSprite)),
        numFases(numFases),
        tiempoFase(tiempoFase),
        precio(precio),
        valorAlimento(valorAlimento),
        ganancia(ganancia),
        experiencia(experiencia),
        nivelDesbloqueo(nivelDesbloqueo),
        animatorController(std::move(animatorController)) {}
};
