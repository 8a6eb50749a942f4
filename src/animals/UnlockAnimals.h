#pragma once
// Refreshes the animal buttons of the pen panel by the player's level each time the panel is
// shown: every child of AnimalButtons is expected to carry a BotonAnimal.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class PlayerEntityRepository;

class UnlockAnimals : public host::Component {
 public:
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// The parent whose children are the animal buttons.
  host::ObjectRef AnimalButtons;

 protected:
  void onCreate() override;
  void onShow() override;
};
