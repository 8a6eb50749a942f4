#pragma once
// A small farm scene built with the host layer, the way the farm's layout builds the real one:
// plot map and crop layer, the farm controller with its references, counters with floating
// labels, a level system with its screen, the pickers' screen objects, missions 1 and 2, and
// a land-unlocking stand-in that records UnlockTile. The plot map is green where x >= 0 and
// grey elsewhere. The crop catalogue:
//   1 "trigo":  3 phases, 60 s per phase, price 50, income 30
//   2 "rábano": 1 phase (ripe when planted), 60 s, price 10, income 20
//   3 "caro":   2 phases, 60 s, price 100000, income 1
#include <optional>
#include <vector>

#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/animation/AnimatorController.h"
#include "host/render/Sprite.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpUI.h"
#include "store/Parcela.h"
#include "store/Player.h"
#include "store/Semilla.h"
#include "support/game/GameSceneTest.h"

namespace game_test {

/// Records the cells the farm controller reports as finished (and does none of the land
/// controller's own work: no blocks, no taps).
class UnlockRecorder : public TilemapGroupCreator {
 public:
  void UnlockTile(const CellPos& pos) override { unlocked.push_back(pos); }
  std::vector<CellPos> unlocked;

 protected:
  void onStart() override {}
  void onFrame(const host::FrameStep&) override {}
};

class FarmSceneTest : public GameSceneTest {
 protected:
  void SetUp() override;

  /// Builds the scene (arrange the store first); the first frame starts it.
  void buildFarm();
  /// buildFarm() and one frame: the grid is loaded.
  void startFarm();

  /// A tap on the centre of a plot-map cell (the camera is moved over it first).
  void tapCell(const CellPos& cell);
  /// The screen point of a cell's centre with the camera where it is.
  host::Vec2 screenOf(const CellPos& cell) const;

  /// Writes a plot record to the store before the scene starts (or any time).
  void storePlot(const Parcela& parcela);
  /// A planted plot record for `cell`.
  static Parcela plantedPlot(const CellPos& cell, const Semilla& semilla, bool libre = false);
  /// The stored plot of a cell.
  std::optional<Parcela> storedPlot(const CellPos& cell);
  /// The stored player (id 1).
  Player storedPlayer();
  /// Saves coins and water of the stored player.
  void setPlayer(int coins, int water);
  /// The stored progress of a mission.
  int missionProgress(int id);
  /// The live seed of a cell (none when it holds none).
  std::optional<Semilla> liveSeed(const CellPos& cell);

  /// Objects now shown with a tag whose crop-layer cell is `cell`.
  int taggedAt(const char* tag, const CellPos& cell);
  /// Signs standing over plot `plot` (they stand in the cell (x + 1, y + 1)).
  int signsOver(const CellPos& plot) { return taggedAt("Señal", CellPos{plot.x + 1, plot.y + 1, plot.z}); }
  /// Which sign template the signs over a plot came from ("agua", "cosechar", "marchito").
  std::vector<std::string> signNamesOver(const CellPos& plot);
  /// Text of every floating label now under a parent.
  std::vector<std::string> labelsUnder(host::GameObject& parent);
  /// Names of the clips the silent mixer played.
  std::vector<std::string> soundsPlayed();

  host::Tile green_, grey_, withered_;
  std::vector<host::Tile> wheat_, radish_, dear_;
  host::ControllerPtr counterController_, labelController_, coinController_;

  TileMap_plant_controler* farm_ = nullptr;
  host::Tilemap* plotMap_ = nullptr;
  host::Tilemap* cropLayer_ = nullptr;
  UnlockRecorder* unlocker_ = nullptr;
  LevelSystem* levels_ = nullptr;
  LevelUpUI* levelUp_ = nullptr;
  AnimSumOro* animaO_ = nullptr;
  AnimSumOro* animaA_ = nullptr;
  AnimSumOro* contadorOro_ = nullptr;
  AnimSumOro* contadorAgua_ = nullptr;
  host::GameObject* seedPicker_ = nullptr;
  host::GameObject* fertilizerPicker_ = nullptr;
  host::GameObject* plantPanel_ = nullptr;
  host::GameObject* coinCounter_ = nullptr;
};

}  // namespace game_test
