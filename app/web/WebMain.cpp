// granja in the browser: the page (web/index.html, web/granja-page.js) has mounted the saves
// and packed the assets before main runs; main builds the farm and hands the frame loop to the
// browser. Everything after the first frame happens in the browser's animation frames.
#include <memory>
#include <string>

#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/backend/web/WebPlatform.h"
#include "host/backend/web/WebProbe.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"

namespace {

// Lives as long as the page: main returns, the frames go on.
struct WebGame {
  std::unique_ptr<host::web::WebPlatform> platform;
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
  game.engine = std::make_unique<host::Engine>(*game.platform);
  game.assets = layout::loadSceneAssets(*game.engine, host::web::WebPlatform::kAssetFolder);
  layout::buildScene(layout::SceneKind::Farm, *game.engine, game.assets);
  game.engine->start();
  host::web::attachProbe(game.engine.get());
  game.platform->run([] { return game.engine->runFrame(); });
  return 0;
}
