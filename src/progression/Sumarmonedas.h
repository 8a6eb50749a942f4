#pragma once
// A coin button (layout): each press gives the player 100 coins. No label is shown; the coin
// counter follows through OnMonedasChanged.
#include "host/scene/Component.h"

class PlayerEntityRepository;

class Sumarmonedas : public host::Component {
 public:
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;

  /// Reads the player and saves its coins + 100; nothing when the player cannot be read (a
  /// new player's coins + 100 would replace the real ones).
  void sumar();

 protected:
  void onCreate() override;
};
