#pragma once
// A crop that starts asking for water is heard as well as seen: the farm controller tells
// OnPideAgua when a water sign appears, and this plays "pide_agua". Crops planted in one sweep
// start asking within moments of each other; the chime sounds once for such a run (at most once
// every kGapSeconds of real time), not once a crop, so it stays a call and never a din.
#include "host/core/CallbackList.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class SoundSource;
}  // namespace host
class TileMap_plant_controler;

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class ThirstChime : public host::Component {
 public:
  host::Handle<TileMap_plant_controler> farm;
  host::Handle<host::SoundSource> sound;
  /// Real seconds after a chime in which a crop that starts asking adds no second one.
  static constexpr double kGapSeconds = 1.5;

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;
  void onDestroy() override;

 private:
  void Asked();
  host::ListenerId listener_ = 0;
  double sinceChime_ = kGapSeconds;
};

/// Adds the chime (and its sound SonidoPideAgua) to the farm's root, listening to `farm`.
ThirstChime& buildThirstChime(host::GameObject& farmRoot, TileMap_plant_controler& farm, const SceneAssets& assets);

}  // namespace layout::farm
