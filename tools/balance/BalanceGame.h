#pragma once
// The real farm, headless, for the balance players: a new game in a scratch data folder, the
// real store, seeded randomness, a fixed calendar date, the real frame loop with its fixed
// frame of 1/60 real second and the headless renderer (which draws nothing unless a screenshot
// asks). The players reach it only as a person would: taps on map cells, presses of named
// buttons, and what the scene shows.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "host/core/Date.h"
#include "host/core/Vec.h"
#include "layout/Scenes.h"

namespace host {
class Engine;
class GameObject;
namespace sdl {
class HeadlessPlatform;
}
namespace headless {
class ScriptRunner;
}
}  // namespace host
class TileMap_plant_controler;
class TilemapGroupCreator;
class AnimalsControler;

namespace balance {

inline constexpr int kFramesPerSecond = 60;

struct GameSetup {
  std::filesystem::path dataFolder;  ///< emptied and used for this game alone
  std::uint64_t seed = 1;
  host::Date today{2026, 5, 4};
  std::filesystem::path assets;  ///< the game's asset folder
};

class BalanceGame {
 public:
  /// A new farm: the data folder is emptied first. Throws std::runtime_error when the headless
  /// platform cannot start.
  explicit BalanceGame(const GameSetup& setup);
  /// Closes the game and its store as quitting does, and puts the process state back.
  ~BalanceGame();
  BalanceGame(const BalanceGame&) = delete;
  BalanceGame& operator=(const BalanceGame&) = delete;

  /// Runs n frames.
  void frames(int n);
  /// Frames run since the start.
  std::int64_t frame() const { return frame_; }
  double seconds() const { return static_cast<double>(frame_) / kFramesPerSecond; }

  /// A tap on cell (x, y) of the tile map on object `map` (two frames, as a click). False when
  /// the cell cannot be tapped (off the screen, the map hidden).
  bool tapCell(const std::string& map, int x, int y);
  /// Where a player taps plot (x, y) of the plot map to mean that plot (see the .cpp); none when
  /// no point of the screen shows it.
  std::optional<host::Vec2> plotPoint(int x, int y) const;
  /// Presses a shown, enabled button; false (and nothing happens) otherwise.
  bool press(const std::string& name);
  /// Whether an object is there and shown.
  bool shown(const std::string& name) const;
  /// Whether an object of that name exists at all.
  bool exists(const std::string& name) const;
  /// A label's text.
  std::optional<std::string> label(const std::string& name) const;

  // The live components a player's eyes stand for (the plots' signs, the pens' signs, the
  // blocks for sale): read only.
  const TileMap_plant_controler& farm() const;
  const TilemapGroupCreator& land() const;
  const AnimalsControler& pens() const;

 private:
  std::unique_ptr<host::sdl::HeadlessPlatform> platform_;
  std::unique_ptr<host::Engine> engine_;
  layout::SceneAssets assets_;
  std::ostringstream out_;
  std::unique_ptr<host::headless::ScriptRunner> runner_;
  std::int64_t frame_ = 0;
  const TileMap_plant_controler* farm_ = nullptr;
  const TilemapGroupCreator* land_ = nullptr;
  const AnimalsControler* pens_ = nullptr;
};

}  // namespace balance
