// granja in the browser: the page (web/index.html, web/granja-page.js) has mounted the saves
// and packed the assets before main runs; main builds the farm and hands the frame loop to the
// browser. Everything after the first frame happens in the browser's animation frames. The game
// is recorded from its first frame, in memory, for "Guardar grabación" (GameRecording.h).
#include <cstdint>
#include <memory>
#include <string>

#include "GameRecording.h"
#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/backend/web/WebPlatform.h"
#include "host/backend/web/WebProbe.h"
#include "host/core/Calendar.h"
#include "host/core/Random.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"

namespace {

// Lives as long as the page: main returns, the frames go on.
struct WebGame {
  std::unique_ptr<host::web::WebPlatform> platform;
  std::unique_ptr<granja_app::GameRecording> recording;
  std::unique_ptr<host::Engine> engine;
  layout::SceneAssets assets;
};

}  // namespace

int main() {
  host::setDataFolder(host::web::WebPlatform::kDataFolder);
  static WebGame game;
  game.platform = host::web::WebPlatform::create();
  if (!game.platform) {
    host::log::error("could not open the game's canvas (see the line above)");
    return 1;
  }
  // The seed and the date are fixed now, as for a recorded desktop game, so that the replay
  // starts from the same.
  const std::uint64_t seed = host::Random().currentSeed();
  const host::Date date = host::Calendar().today();
  std::string why;
  game.recording = granja_app::GameRecording::startInBrowser(*game.platform, seed, date, why);
  if (!game.recording) host::log::warning(why + "; the game goes on unrecorded");
  game.engine = std::make_unique<host::Engine>(game.recording ? game.recording->platform() : *game.platform);
  if (game.recording) {
    game.engine->random().seed(seed);
    game.engine->calendar().setOverride(date);
  }
  game.assets = layout::loadSceneAssets(*game.engine, host::web::WebPlatform::kAssetFolder);
  layout::buildScene(layout::SceneKind::Farm, *game.engine, game.assets);
  game.engine->start();
  host::web::attachProbe(game.engine.get());
  game.platform->run([] { return game.engine->runFrame(); });
  return 0;
}
