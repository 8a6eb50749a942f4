#pragma once
// Picks the mine level: each time the mine is shown without a level in play it places a copy of
// a random level template on the panel and sets the countdown to that level's limit. A level in
// play carries on, with the time it had left, when the mine is shown again.
#include <vector>

#include "host/core/CallbackList.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"

class Temporizador;

class ElegidorNivel : public host::Component {
 public:
  /// The levels to choose from (layout).
  std::vector<host::Template> objectPrefabs;
  /// Time limit of each level, seconds, in the same order.
  std::vector<int> timers;
  /// Where the chosen level is placed (layout).
  host::ObjectRef panel;
  /// The level in play, if any.
  host::ObjectRef currentInstance;
  /// The countdown to set.
  host::Handle<Temporizador> temportizador;

  /// Run when a level in play is removed (its time ran out, or dynamite ended it): the layout
  /// starts the mine's cooldown here. Not run by the calls that find no level in play.
  host::CallbackList<> OnLevelEnd;

  /// Destroys the level in play, if any, and forgets it.
  void destroylvl();

 protected:
  void onShow() override;
};
