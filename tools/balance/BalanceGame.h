#pragma once
// The real farm, headless, for the balance players: a new game in a scratch data folder, the
// real store, seeded randomness, a fixed calendar date, the real frame loop with its fixed
// frame of 1/60 real second and the headless renderer (which draws nothing unless a screenshot
// asks). The players reach it only as a person would: taps on map cells and screen points,
// touches, presses of named buttons, and what the scene shows.
//
// Every frame is run here, taps' frames included, so that a watcher sees each one (the
// report's ledger of what grew and withered misses nothing between two looks).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/backend/HeadlessPlatform.h"
#include "host/core/Date.h"
#include "host/core/Vec.h"
#include "layout/Scenes.h"

namespace host {
class Engine;
class GameObject;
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
  /// Draw every frame the engine draws, as a window without a GPU (the frame-time figures);
  /// otherwise nothing is drawn.
  bool drawn = false;
  /// Hears how long each frame took (not owned; nullptr: nobody).
  host::sdl::HeadlessPlatform::FrameObserver* frameObserver = nullptr;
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
  /// Called after every frame from now on, taps' frames included.
  void watchFrames(std::function<void()> watcher) { watchers_.push_back(std::move(watcher)); }
  /// Frames run since the start.
  std::int64_t frame() const { return frame_; }
  double seconds() const { return static_cast<double>(frame_) / kFramesPerSecond; }

  /// A tap on cell (x, y) of the tile map on object `map` (two frames, as a click). False when
  /// the cell cannot be tapped (off the screen, the map hidden).
  bool tapCell(const std::string& map, int x, int y);
  /// A tap at a screen point (pixels, y down; two frames, as a click). False off the screen.
  bool tapAt(host::Vec2 point);
  /// Touch `id` goes down or up at a screen point in the next frame; runs no frame (two thumbs
  /// tap in the same frame). False off the screen, or for a touch already down / not down.
  bool touchDown(int id, host::Vec2 point);
  bool touchUp(int id, host::Vec2 point);
  /// Touch `id`, held down, moves to a point in the next frame; runs no frame. False for a
  /// touch not down.
  bool touchMove(int id, host::Vec2 point);
  /// The screen in pixels.
  host::Vec2 screenSize() const;
  /// Where a player taps plot (x, y) of the plot map to mean that plot (see the .cpp); none when
  /// no point of the screen shows it.
  std::optional<host::Vec2> plotPoint(int x, int y) const;
  /// Presses a shown, enabled button; false (and nothing happens) otherwise.
  bool press(const std::string& name);
  /// Whether an object is there and shown.
  bool shown(const std::string& name) const;
  /// Whether an object of that name exists at all.
  bool exists(const std::string& name) const;
  /// How many times the clip of that name has started playing since the game began (the
  /// headless platform's mixer plays nothing aloud but writes each play down).
  int timesPlayed(const std::string& clip) const;
  /// A label's text.
  std::optional<std::string> label(const std::string& name) const;
  /// An object as the eye finds it (its name, whether it is shown, its children), or nullptr.
  const host::GameObject* object(const std::string& name) const;
  /// Where an object is drawn on the screen: a widget's rectangle centre, a world object's
  /// position through the camera.
  std::optional<host::Vec2> screenPoint(const host::GameObject& o) const;
  /// The screen point of a point in the world, through the camera.
  std::optional<host::Vec2> worldToScreen(host::Vec3 world) const;

  // The live components a player's eyes stand for (the plots' signs, the pens' signs, the
  // blocks for sale): read only.
  const TileMap_plant_controler& farm() const;
  const TilemapGroupCreator& land() const;
  const AnimalsControler& pens() const;

 private:
  std::unique_ptr<host::sdl::HeadlessPlatform> platform_;
  std::unique_ptr<host::Engine> engine_;
  layout::SceneAssets assets_;
  std::int64_t frame_ = 0;
  std::vector<int> down_;  // touches held down
  std::vector<std::function<void()>> watchers_;
  mutable std::size_t playsCounted_ = 0;            // of the mixer's record
  mutable std::map<std::string, int> timesPlayed_;  // by clip
  const TileMap_plant_controler* farm_ = nullptr;
  const TilemapGroupCreator* land_ = nullptr;
  const AnimalsControler* pens_ = nullptr;
};

}  // namespace balance
