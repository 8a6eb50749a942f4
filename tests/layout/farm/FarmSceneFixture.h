#pragma once
// The farm scene in-process on the headless platform, for the layout tests: a fresh data folder
// and store per case, the process-wide flags and time scale as a new process has them, the log
// captured, and a script runner to drive it as a person (or the headless driver) would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/Log.h"
#include "host/audio/SilentMixer.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/headless/ScriptRunner.h"
#include "host/core/Date.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"
#include "store/Parcela.h"
#include "store/Player.h"
#include "store/Semilla.h"
#include "support/TempDir.h"

class TileMap_plant_controler;

namespace layout_test {

/// A point of plot (x, y) on the screen of a built farm where the player sees that plot: its
/// centre, or, when a sign of the crop in front stands over the centre, a point of the plot's
/// diamond beside that sign (a whole pixel, clear of the sign's edge by a few pixels). None when
/// no point of the plot is in sight.
std::optional<host::Vec2> seenPlotPoint(host::Engine& engine, int x, int y);

class FarmSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Loads the assets of `assets` and builds the farm, after closing the store as a new process
  /// finds it (arrange the save first). The first frame or command starts it.
  void build(const std::filesystem::path& assets = GRANJA_ASSET_DIR);
  /// Ends the engine and closes the store, as closing the game does.
  void closeGame();

  /// Runs a script (see the driver's language); it must succeed. Returns what it printed.
  std::string run(const std::string& script);
  void frames(int n) { run("frames " + std::to_string(n)); }
  /// A tap over the centre of plot (x, y) of the plot map.
  void tapPlot(int x, int y) { run("tap-cell MapaParcelas " + std::to_string(x) + " " + std::to_string(y)); }
  /// layout_test::seenPlotPoint on this farm.
  std::optional<host::Vec2> seenPlotPoint(int x, int y) const;
  /// A tap where the player sees plot (x, y) (seenPlotPoint), as a player taps a plot.
  void tapSeenPlot(int x, int y);
  /// Where the picture of plot (x, y)'s newest sign is on the screen (its middle); none when the
  /// plot shows no sign.
  std::optional<host::Vec2> signPoint(int x, int y) const;
  /// A tap on the middle of plot (x, y)'s sign, as a player taps the drop or the basket.
  void tapSign(int x, int y);
  /// Presses a shown button; it must work.
  void press(const std::string& name) { run("press " + name); }
  /// The text of a label ("<no label>" when there is none).
  std::string text(const std::string& name) const;
  /// Whether an object is shown; false when there is none.
  bool shown(const std::string& name) const;
  host::GameObject* object(const std::string& name) const { return engine->findObject(name); }
  TileMap_plant_controler& farm() const;
  /// The live seed of a plot, if it holds one.
  std::optional<Semilla> liveSeed(int x, int y) const;
  /// Plants crop `crop` on the free plot (x, y) through the panel and the seed picker, as a
  /// player does the first time (planting mode stays on afterwards); the plot is tapped where it
  /// is seen.
  void plantThroughPicker(int x, int y, const std::string& cropButton);
  /// Names of the clips played so far.
  std::vector<std::string> soundsPlayed() const;
  host::SilentMixer& mixer() const { return dynamic_cast<host::SilentMixer&>(platform->audio()); }

  /// The stored player (id 1), read in a way that does not change it.
  std::optional<Player> storedPlayer() const;
  /// The stored plot of a cell.
  std::optional<Parcela> storedPlot(int x, int y) const;
  /// Error and warning lines so far.
  std::vector<std::string> errors() const { return log.texts(host::LogLevel::Error); }
  std::vector<std::string> warnings() const { return log.texts(host::LogLevel::Warning); }

  /// The size of the headless frames (as --size gives it); set before build().
  host::SizeI screen{1280, 720};
  /// The calendar date the game sees (as --date gives it).
  host::Date today{2026, 5, 4};
  /// Whether the daily streak decides its day at the start (its screen would otherwise cover
  /// the farm of every new game) and whether the world events come. Off unless a case is about
  /// them, so a case's coins, water and taps are its own.
  bool dailyStreak = false;
  bool worldEvents = false;
  /// The seed of the game's randomness (as --seed gives it).
  std::uint64_t seed = 1;
  /// Moving save files in and out as the browser does, played by the case (none by default);
  /// set before build().
  host::SaveTransfer* saveTransfer = nullptr;
  testing_support::TempDataFolder data;
  host::LogCapture log;
  std::unique_ptr<host::sdl::HeadlessPlatform> platform;
  std::unique_ptr<host::Engine> engine;
  layout::SceneAssets assets;
  std::ostringstream out;
  std::unique_ptr<host::headless::ScriptRunner> runner;
};

}  // namespace layout_test
