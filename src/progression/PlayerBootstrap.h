#pragma once
// Makes sure the player record exists before anything reads it without creating it (the level
// system). The layout adds it before every other game component: components made in one batch
// are created in the order they were added, so at the very first start the player is created
// (with its starting values) before the level system reads it.
#include "host/scene/Component.h"

class PlayerBootstrap : public host::Component {
 protected:
  /// Reads player 1 with GetOrCreatePlayer, which creates and saves it on an empty store.
  void onCreate() override;
};
