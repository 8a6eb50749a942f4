#include "BalanceGame.h"

#include <stdexcept>
#include <system_error>

#include "animals/AnimalsControler.h"
#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/DataFolder.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/headless/ScriptRunner.h"
#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "store/DBConnection.h"

namespace balance {
namespace {

template <class T>
const T& componentOf(host::Engine& engine, const char* object) {
  host::GameObject* o = engine.findObject(object);
  const T* c = o ? o->getComponent<T>() : nullptr;
  if (!c) throw std::runtime_error(std::string("the farm has no ") + object);
  return *c;
}

}  // namespace

BalanceGame::BalanceGame(const GameSetup& setup) {
  std::error_code ec;
  std::filesystem::remove_all(setup.dataFolder, ec);
  std::filesystem::create_directories(setup.dataFolder);
  host::ProcessState::resetForRestart();
  host::setDataFolder(setup.dataFolder);
  platform_ = setup.drawn ? host::sdl::HeadlessPlatform::createDrawing({1280, 720})
                          : host::sdl::HeadlessPlatform::create({1280, 720});
  if (!platform_) throw std::runtime_error("the headless platform could not start");
  platform_->setFrameObserver(setup.frameObserver);
  engine_ = std::make_unique<host::Engine>(*platform_);
  engine_->calendar().setOverride(setup.today);
  engine_->random().seed(setup.seed);
  assets_ = layout::loadSceneAssets(*engine_, setup.assets);
  layout::buildScene(layout::SceneKind::Farm, *engine_, assets_);
  runner_ = std::make_unique<host::headless::ScriptRunner>(*engine_, *platform_, out_);
  frames(1);  // starts the scene: the plots, the pens and the land are loaded
  farm_ = &componentOf<TileMap_plant_controler>(*engine_, "Granja");
  land_ = &componentOf<TilemapGroupCreator>(*engine_, "Terrenos");
  pens_ = &componentOf<AnimalsControler>(*engine_, "ControlCorrales");
}

BalanceGame::~BalanceGame() {
  runner_.reset();
  engine_.reset();
  platform_.reset();
  DBConnection::CloseStore();
  host::ProcessState::resetForRestart();
  host::setDataFolder({});
}

void BalanceGame::frames(int n) {
  if (n <= 0) return;
  const host::headless::ScriptOutcome o = runner_->run("frames " + std::to_string(n));
  frame_ += o.frames;
  if (!o.ok()) throw std::runtime_error("the frames did not run: " + o.error);
}

bool BalanceGame::tapCell(const std::string& map, int x, int y) {
  const host::headless::ScriptOutcome o =
      runner_->run("tap-cell " + map + " " + std::to_string(x) + " " + std::to_string(y));
  frame_ += o.frames;
  return o.ok();
}

bool BalanceGame::press(const std::string& name) { return engine_->press(name).ok; }

bool BalanceGame::shown(const std::string& name) const { return engine_->isShown(name).value_or(false); }

bool BalanceGame::exists(const std::string& name) const { return engine_->findObject(name) != nullptr; }

std::optional<std::string> BalanceGame::label(const std::string& name) const { return engine_->labelText(name); }

const TileMap_plant_controler& BalanceGame::farm() const { return *farm_; }
const TilemapGroupCreator& BalanceGame::land() const { return *land_; }
const AnimalsControler& BalanceGame::pens() const { return *pens_; }

}  // namespace balance
