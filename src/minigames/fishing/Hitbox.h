#pragma once
// A hit zone across one lane of the fishing screen. It remembers the last catchable fish that
// swam into it; a tap on its side (InputManager) or, for a special zone, the fish's arrival
// takes that fish for the zone's points.
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

class Fish;
class ResultDisplay;

class Hitbox : public host::Component {
 public:
  /// Points for a fish caught here: 15 is a perfect catch, 10 a good one (layout).
  int scoreValue = 10;
  /// The last catchable fish that entered the zone, if it is still inside.
  host::Handle<Fish> currentFish;
  /// Takes every fish that enters, with no tap (the zone above the lanes that takes misses).
  bool isSpecial = false;
  /// Where a special zone shows its result; may stay empty.
  host::Handle<ResultDisplay> resultDisplay;

  /// Takes the current fish, if any: scores it, shows the result, removes it.
  void EliminarPez();

 protected:
  void onContactBegin(const host::Contact& contact) override;
  void onContactEnd(const host::Contact& contact) override;
};
