#include "BalanceGame.h"

#include <stdexcept>
#include <system_error>

#include "animals/AnimalsControler.h"
#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/DataFolder.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/headless/ScriptRunner.h"
#include "host/camera/Camera.h"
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
  platform_ = host::sdl::HeadlessPlatform::create({1280, 720});
  if (!platform_) throw std::runtime_error("the headless platform could not start");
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

namespace {
constexpr const char* kPlotMap = "MapaParcelas";
}  // namespace

// Where a player puts a finger to tap plot (x, y): a point of the plot where the player sees that
// plot (a sign stands over the plot behind its crop, and a tap there means the sign's crop).
// From the plot's middle outwards, up to half a cell (a plot is 2 x 1 world units).
std::optional<host::Vec2> BalanceGame::plotPoint(int x, int y) const {
  const std::optional<host::Vec2> middle = engine_->cellToScreen(kPlotMap, x, y);
  const host::Camera* camera = engine_->mainCamera();
  if (!middle || !camera || !farm_) return middle;
  const float unit = static_cast<float>(camera->worldToScreen({1, 0, 0}).x - camera->worldToScreen({0, 0, 0}).x);
  static constexpr host::Vec2 kOffsets[] = {{0, 0},        {-0.5f, 0},   {0.5f, 0}, {0, 0.2f},
                                            {-0.3f, 0.2f}, {0.3f, 0.2f}, {0, -0.2f}};
  for (const host::Vec2 o : kOffsets) {
    const host::Vec2 at{middle->x + o.x * unit, middle->y + o.y * unit};
    if (farm_->CeldaVista(at) == CellPos{x, y, 0}) return at;
  }
  return middle;
}

bool BalanceGame::tapCell(const std::string& map, int x, int y) {
  if (map == kPlotMap) {
    if (const std::optional<host::Vec2> at = plotPoint(x, y)) {
      const host::headless::ScriptOutcome o = runner_->run("tap " + std::to_string(static_cast<int>(at->x)) + " " +
                                                           std::to_string(static_cast<int>(at->y)));
      frame_ += o.frames;
      return o.ok();
    }
  }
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
