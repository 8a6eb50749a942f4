#include "layout/content/AnimalCatalogue.h"

#include <array>
#include <string>

#include "animals/AnimalBehavior.h"
#include "host/animation/AnimationClip.h"
#include "layout/content/WorldPictures.h"

namespace layout::farm {
namespace {

// Balanced against the crops in docs/content.md: a pen pays more per real minute than a plot of
// the crop opened at the same level, needs no water, and there are only twelve of them.
constexpr std::array kAnimals = {
    AnimalContent{1, "Gallina", "gallina", "senal_grano", "BotonGallina", 3, 1200, 50, 10, 120, 5, 1},
    AnimalContent{2, "Cerdo", "cerdo", "senal_bellota", "BotonCerdo", 4, 1800, 150, 25, 400, 10, 3},
    AnimalContent{3, "Vaca", "vaca", "senal_heno", "BotonVaca", 5, 2400, 400, 50, 1100, 16, 5},
};

host::ClipPtr walkClip(const WorldPictures& pictures, const std::string& name, const std::string& prefix) {
  const host::SpritePtr a = pictures.sprite(prefix + "_0"), b = pictures.sprite(prefix + "_1");
  // Steps for the length of one move, then holds the last pose (the animal stands still).
  const int steps = static_cast<int>(kWalkSeconds * kWalkFramesPerGameSecond + 0.5f);
  std::vector<host::SpritePtr> frames;
  for (int i = 0; i < steps; ++i) frames.push_back(i % 2 == 0 ? b : a);
  return host::share(host::AnimationClip::spriteFrames(name, std::move(frames), kWalkFramesPerGameSecond, false));
}

}  // namespace

std::span<const AnimalContent> animalCatalogue() { return kAnimals; }

host::ControllerPtr makeWalkController(const WorldPictures& pictures, const char* art) {
  auto controller = std::make_shared<host::AnimatorController>(std::string("Andar_") + art);
  controller->addState(AnimalBehavior::kWalkUpRight, walkClip(pictures, AnimalBehavior::kWalkUpRight,
                                                              std::string(art) + "_arriba"));
  controller->addState(AnimalBehavior::kWalkDownLeft, walkClip(pictures, AnimalBehavior::kWalkDownLeft,
                                                               std::string(art) + "_abajo"));
  return controller;
}

std::vector<AnimalInfo> makeAnimalsInfo(const WorldPictures& pictures) {
  std::vector<AnimalInfo> out;
  for (const AnimalContent& a : kAnimals) {
    AnimalInfo& info = out.emplace_back(pictures.sprite(std::string(a.art) + "_abajo_0"), a.numFases, a.tiempoFase,
                                        a.precio, a.valorAlimento, a.ganancia, a.experiencia, a.nivelDesbloqueo,
                                        makeWalkController(pictures, a.art));
    info.signSprite = pictures.sprite(a.sign);
  }
  return out;
}

}  // namespace layout::farm
