#pragma once
// The count of thirsty crops out of sight: a drop with a number ("3") on the HUD's left edge,
// under the missions button, shown while at least one crop that asks for water lies outside
// the view. A press moves the camera onto the next of them, in the farm's plot order, held
// within the camera's bounds like a drag; pressed again it goes on to the one after.
//
//   CultivosConSed       the group (always shown; it counts a few times a second)
//   BotonCultivosConSed  the button: the drop and the number, hidden at 0
//   TextoCultivosConSed  the number
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "store/CellPos.h"

namespace host {
class GameObject;
class Label;
class Tilemap;
}  // namespace host
class ControladorCamara;
class TileMap_plant_controler;

namespace layout::farm {

class UiBuilder;

class ThirstyCropsCounter : public host::Component {
 public:
  host::Handle<TileMap_plant_controler> farm;
  host::Handle<ControladorCamara> cameraControls;
  host::Handle<host::Tilemap> plotMap;
  host::ObjectRef button;
  host::Handle<host::Label> count;

  /// The thirsty crops whose plot centre lies outside the camera's view now.
  int CountOutOfSight() const;
  /// Moves the camera onto the next thirsty crop out of sight (nothing when there is none or
  /// the map may not move).
  void GoToNext();

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  bool OutOfSight(const CellPos& cell) const;
  double nextCountAt_ = 0;
  std::size_t lastVisited_ = 0;
  int shown_ = -1;
};

/// Builds the counter on the HUD's root (under its blocker) for `farm`, moving `camera`.
ThirstyCropsCounter& buildThirstyCropsCounter(host::GameObject& hud, const UiBuilder& ui, TileMap_plant_controler& farm,
                                              ControladorCamara& camera, host::Tilemap& plotMap);

}  // namespace layout::farm
