#pragma once
// The line of help at the foot of the farm: it tells a new player what the farm waits for
// (harvest, water, clear, plant), and while planting mode is on it names the crop being planted
// (when no crop waits for anything) and shows the button that ends planting mode. While the
// water is gone it says where water comes from (the well, and how long it still waits) until
// there is water again; before that, when the crops in the ground would drink the water left
// within kWarnSeconds at the present rate, it says so ("el agua se acaba en 40 s") and points
// at the well, so running dry never comes as a surprise. It looks at what the farm shows (the
// crop layer, the signs, the plots, the water counter and the well) a few times a second; the
// button follows planting mode every frame.
#include <cstdint>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
class Tilemap;
}  // namespace host
class AguaLogica;
class SumarAgua;
class TileMap_plant_controler;

namespace layout::farm {

class FarmHintBar : public host::Component {
 public:
  /// What the line says.
  enum class Hint : std::uint8_t { Plant, Growing, Water, Harvest, Clear, Planting, NoWater, WaterRunsOut };

  /// The warning comes when the water left lasts this many real seconds or less.
  static constexpr float kWarnSeconds = 60;

  host::Handle<TileMap_plant_controler> farm;
  host::Handle<host::Tilemap> cropLayer;
  host::Handle<host::Label> text;
  /// The water counter (its stock) and the well (its wait); without them NoWater is never said.
  host::Handle<AguaLogica> water;
  host::Handle<SumarAgua> well;
  /// Shown only while planting mode is on.
  host::ObjectRef endPlantingButton;
  /// Names of the sign copies (their templates' names).
  const char* waterSign = "";
  const char* harvestSign = "";
  const char* witheredSign = "";
  /// Real seconds between two looks.
  float interval = 0.25f;

  /// The hint shown now.
  Hint hint() const { return hint_; }
  /// Looks at the farm and updates the line at once.
  void Refresh();
  /// The text of a hint. `detail` is the crop being planted for Planting, for NoWater the
  /// real seconds the well still waits (0: it is ready), for WaterRunsOut the real seconds the
  /// water lasts.
  static void Describe(Hint hint, std::int32_t detail, host::Label& label);
  /// Real seconds, rounded up, until the well is ready again (0 when it is ready).
  static std::int32_t WellWaitSeconds(const SumarAgua& well, float timeScale);
  /// Water the crops in the ground drink a real second at the present rate: each growing crop
  /// (thirsty ones included, ripe and withered ones not) one watering of `wateringCost` per
  /// phase, its phase shortened by its plot's growth multiplier.
  static float WaterPerSecond(const TileMap_plant_controler& farm, std::int32_t wateringCost, float timeScale);

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  Hint Decide();
  // True when the button's state changed.
  bool ShowEndPlantingButton();
  std::vector<host::GameObject*> signs_;
  float untilNext_ = 0;
  Hint hint_ = Hint::Plant;
  // What the shown text depends on besides the hint.
  std::int32_t Detail(Hint hint) const;
  std::int32_t shownDetail_ = -1;
  std::int32_t waterLasts_ = 0;  // real seconds, while WaterRunsOut is the hint
  bool shownOnce_ = false;
};

}  // namespace layout::farm
