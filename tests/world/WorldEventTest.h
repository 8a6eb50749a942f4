#pragma once
// The small farm of the farm tests with world events beside it: each event on an object of its
// own (hidden while idle) with a visual, watering or planting that farm. The farm runs at its
// time scale of 60, so one frame is one game second.
#include <string>

#include "farm/FarmSceneTest.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"

namespace game_test {

class WorldEventTest : public FarmSceneTest {
 protected:
  /// An event object named `name` under the scene with component T, its visual ("<name>Visual"
  /// with a sprite) given to it by `conectar`. Hidden; show it to start the event.
  template <class T, class Conectar>
  T& evento(const std::string& name, Conectar conectar) {
    host::GameObject& o = scene().createObject(name);
    T& e = o.addComponent<T>();
    visual_ = &scene().createObject(name + "Visual");
    visual_->addComponent<host::SpriteRenderer>();
    visual_->setActive(false);
    conectar(e, *visual_);
    o.setActive(false);
    objeto_ = &o;
    return e;
  }
  /// Runs frames until `done()` holds, at most `limit` frames; false when it never did.
  template <class Done>
  bool framesUntil(Done done, int limit = 5000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }

  host::GameObject* objeto_ = nullptr;
  host::GameObject* visual_ = nullptr;
};

}  // namespace game_test
