#pragma once
// The farm's animals: what each one costs, eats and pays, how long each phase takes, the level
// that opens it, and its pictures and walking clips. The numbers and the reasoning behind them
// are in docs/content.md ("The animals"). Animal type t is entry t - 1: the chicken, the pig and
// the cow are types 1, 2 and 3 (missions 5, 6 and 7 count them) and every stored pen relies on
// the order: never reorder it, only add at the end.
#include <cstdint>
#include <span>
#include <vector>

#include "animals/AnimalInfo.h"
#include "host/animation/AnimatorController.h"

namespace layout::farm {

class WorldPictures;

struct AnimalContent {
  std::int32_t type;           ///< 1, 2, ... in catalogue order
  const char* name;            ///< as the player reads it ("Gallina")
  const char* art;             ///< picture prefix: art_abajo_0/1 and art_arriba_0/1
  const char* sign;            ///< the hungry sign's picture
  const char* button;          ///< the pen panel's button for it
  std::int32_t numFases;       ///< feedings before it can be released
  float tiempoFase;            ///< game seconds of each phase before it asks for food
  std::int32_t precio;         ///< coins to buy
  std::int32_t valorAlimento;  ///< coins per feeding
  std::int32_t ganancia;       ///< coins at release
  std::int32_t experiencia;    ///< experience at release
  std::int32_t nivelDesbloqueo;  ///< the level from which the shop offers it
};

/// The catalogue, in type order.
std::span<const AnimalContent> animalCatalogue();

/// The walking clips of one animal: "Walk_Up_Right" (the `art`_arriba frames, facing up and to
/// the left) and "Walk_Down_Left" (the `art`_abajo frames, facing down and to the right), each
/// stepping for one move of the farm's walk (kWalkSeconds) and then holding its last pose.
host::ControllerPtr makeWalkController(const WorldPictures& pictures, const char* art);

/// The pens controller's catalogue, built from animalCatalogue() with the world pictures.
std::vector<AnimalInfo> makeAnimalsInfo(const WorldPictures& pictures);

/// How the animals walk on the farm, in game seconds (the farm runs at 60 game seconds a real
/// one): a try every 240 s (4 real seconds), a step of 90 s (1.5 real seconds), its clip at 4
/// frames a real second.
inline constexpr float kMoveInterval = 240.0f;
inline constexpr float kWalkSeconds = 90.0f;
inline constexpr float kWalkFramesPerGameSecond = 4.0f / 60.0f;

}  // namespace layout::farm
