/*
 * Runs the real farm without a window and gives the balance players a person's means of acting on
 * it and watching it. The constructor builds a platform, an engine on it and the farm scene, then
 * runs one frame so that the farm, land and pen components can be looked up. Input is queued on
 * the platform and reaches the game when frames() next runs the engine: tapAt() runs those frames
 * itself, the touch methods leave them to the caller. Taps and touches share one list of held ids,
 * so an id must go up before it can go down again.
 */
#include "BalanceGame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "PlotSight.h"
#include "animals/AnimalsControler.h"
#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/DataFolder.h"
#include "host/audio/SilentMixer.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/camera/Camera.h"
#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "host/input/PointerEvent.h"
#include "host/render/Renderer.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/RectLayout.h"
#include "store/DBConnection.h"

namespace balance {
namespace {

// Finds a component the game cannot do without. A missing object and an object without the
// component end in the same exception, so the caller never gets a null pointer to store.
template <class T>
const T& componentOf(host::Engine& engine, const char* object) {
  host::GameObject* o = engine.findObject(object);
  const T* c = o ? o->getComponent<T>() : nullptr;
  if (!c) throw std::runtime_error(std::string("the farm has no ") + object);
  return *c;
}

}  // namespace

// The order matters: the process state and the data folder are set before the engine exists, and
// the date and the seed before start(), so the first frame already runs on them.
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
  engine_->start();
  frames(1);  // starts the scene: the plots, the pens and the land are loaded
  farm_ = &componentOf<TileMap_plant_controler>(*engine_, "Granja");
  land_ = &componentOf<TilemapGroupCreator>(*engine_, "Terrenos");
  pens_ = &componentOf<AnimalsControler>(*engine_, "ControlCorrales");
}

// The engine holds on to the platform it was built with, so it goes first. The store is closed
// once both are gone, and the process state and data folder are put back last, ready for another
// game in the same process.
BalanceGame::~BalanceGame() {
  engine_.reset();
  platform_.reset();
  DBConnection::CloseStore();
  host::ProcessState::resetForRestart();
  host::setDataFolder({});
}

// frame_ goes up before the watchers run, so a watcher asking frame() gets the number of the frame
// just finished. The constructor has already run frame 1, so the first frame a watcher can see is
// 2. A watcher must not add another one, since that could move the vector under this loop.
void BalanceGame::frames(int n) {
  for (int i = 0; i < n; ++i) {
    if (!engine_->runFrame()) throw std::runtime_error("the game quit");
    ++frame_;
    for (const auto& watch : watchers_) watch();
  }
}

host::Vec2 BalanceGame::screenSize() const {
  const host::SizeI s = platform_->renderer().outputSize();
  return {static_cast<float>(s.w), static_cast<float>(s.h)};
}

namespace {
constexpr int kTapTouch = 0;  // the touch a click is
constexpr const char* kPlotMap = "MapaParcelas";
// The far edges are outside: on a 1280 x 720 screen x = 1279.5 passes and x = 1280 does not.
bool inside(host::Vec2 p, host::Vec2 size) { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }
}  // namespace

// Where a player puts a finger to tap plot (x, y): a point where the player sees that plot. A
// crop with a sign is tapped on its sign, as a player taps the drop or the basket they noticed
// (the signs of a full field may cover a plot's whole diamond); otherwise the plot itself, from
// its middle outwards (a plot is 2 x 1 world units; the sign of the crop in front stands over
// its middle). Each point is the whole pixel the tap lands on; none when the plot is nowhere in
// sight (off the screen, or hidden behind signs).
std::optional<host::Vec2> BalanceGame::plotPoint(int x, int y) const {
  const std::optional<host::Vec2> middle = engine_->cellToScreen(kPlotMap, x, y);
  const host::Camera* camera = engine_->mainCamera();
  // Without a camera or the farm component visibility cannot be tested, so the answer is the
  // cell's plain screen point, or none if it has none.
  if (!middle || !camera || !farm_) return middle;
  const CellPos cell{x, y, 0};
  // The cell must be known to lie in the grid before its index is used; a cell outside it has no
  // signs to try.
  if (ParcelaMap::EnRejilla(cell))
    for (const host::ObjectRef& ref : farm_->parcelas.slot(ParcelaMap::Indice(cell)).señales) {
      const host::GameObject* sign = ref.get();
      const auto* picture = sign ? sign->getComponentInChildren<host::SpriteRenderer>() : nullptr;
      if (!picture || !picture->sprite || !sign->activeInHierarchy()) continue;
      const host::WorldPose pose = picture->object().worldPose();
      const host::Vec2 size{picture->sprite->worldSize().x * pose.scale.x,
                            picture->sprite->worldSize().y * pose.scale.y};
      // The middle of the picture, which is not the object's position unless the pivot is central.
      // A sprite 2 units high with pivot.y = 0 has its middle (0.5 - 0) * 2 = 1 unit above that
      // position.
      const host::Vec3 centre{pose.position.x + (0.5f - picture->sprite->pivot.x) * size.x,
                              pose.position.y + (0.5f - picture->sprite->pivot.y) * size.y, 0};
      // The first sign with a visible point wins; the plot itself is tried only when no sign gives
      // one.
      if (const std::optional<host::Vec2> at = sight::firstPointShowing(*camera, *farm_, cell, centre, size * 0.5f))
        return at;
    }
  const host::GameObject* map = engine_->findObject(kPlotMap);
  const auto* tiles = map ? map->getComponent<host::Tilemap>() : nullptr;
  if (tiles)
    if (const std::optional<host::Vec2> at = sight::firstPointShowing(
            *camera, *farm_, cell, tiles->cellCenter(host::Cell{x, y, 0}), tiles->cellSize() * 0.5f))
      return at;
  return std::nullopt;  // hidden behind other crops' signs everywhere: nothing to tap
}

// Plots go through plotPoint(), because a sign may hide their middle; cells of other maps are
// tapped at the point the engine gives. No frame is run when the answer is false.
bool BalanceGame::tapCell(const std::string& map, int x, int y) {
  const host::GameObject* o = engine_->findObject(map);
  const host::Tilemap* tiles = o ? o->getComponent<host::Tilemap>() : nullptr;
  if (!tiles || !o->activeInHierarchy() || !tiles->covers(host::Cell{x, y, 0})) return false;
  const std::optional<host::Vec2> at = map == kPlotMap ? plotPoint(x, y) : engine_->cellToScreen(map, x, y);
  return at && tapAt(*at);
}

// Down and up go into separate frames, so the game sees the finger held before it lifts. The tap
// is refused, with no frame run, while touch 0 is still held from an earlier touchDown().
bool BalanceGame::tapAt(host::Vec2 point) {
  if (!touchDown(kTapTouch, point)) return false;
  frames(1);
  touchUp(kTapTouch, point);
  frames(1);
  return true;
}

bool BalanceGame::touchDown(int id, host::Vec2 point) {
  if (!inside(point, screenSize()) || std::find(down_.begin(), down_.end(), id) != down_.end()) return false;
  down_.push_back(id);
  platform_->inject(host::PointerEvent{id, host::PointerEvent::Type::Down, point.x, point.y});
  return true;
}

// A release is clamped to the screen, not refused, so a drag that ends outside still lifts the
// finger: x = 1300 on a screen 1280 wide becomes 1279.
bool BalanceGame::touchUp(int id, host::Vec2 point) {
  const auto held = std::find(down_.begin(), down_.end(), id);
  if (held == down_.end()) return false;
  down_.erase(held);
  const host::Vec2 size = screenSize();
  point = {std::clamp(point.x, 0.0f, size.x - 1), std::clamp(point.y, 0.0f, size.y - 1)};
  platform_->inject(host::PointerEvent{id, host::PointerEvent::Type::Up, point.x, point.y});
  return true;
}

// Clamped as a release is, so a drag past the edge slides along it.
bool BalanceGame::touchMove(int id, host::Vec2 point) {
  if (std::find(down_.begin(), down_.end(), id) == down_.end()) return false;
  const host::Vec2 size = screenSize();
  point = {std::clamp(point.x, 0.0f, size.x - 1), std::clamp(point.y, 0.0f, size.y - 1)};
  platform_->inject(host::PointerEvent{id, host::PointerEvent::Type::Move, point.x, point.y});
  return true;
}

// Answers from a tally by clip that each call first brings up to date. playsCounted_ marks how far
// the record has been read: with 500 plays counted and 503 recorded, three are added. Both are
// mutable because they are a cache behind a const question. With another kind of mixer the answer
// is 0.
int BalanceGame::timesPlayed(const std::string& clip) const {
  const auto* mixer = dynamic_cast<const host::SilentMixer*>(&platform_->audio());
  if (!mixer) return 0;
  // Counted as they come: the record only grows, and a long game plays many sounds.
  const std::vector<host::SilentMixer::PlayRecord>& plays = mixer->plays();
  for (; playsCounted_ < plays.size(); ++playsCounted_) ++timesPlayed_[plays[playsCounted_].clip];
  const auto n = timesPlayed_.find(clip);
  return n == timesPlayed_.end() ? 0 : n->second;
}

bool BalanceGame::press(const std::string& name) { return engine_->press(name).ok; }

bool BalanceGame::shown(const std::string& name) const { return engine_->isShown(name).value_or(false); }

bool BalanceGame::exists(const std::string& name) const { return engine_->findObject(name) != nullptr; }

std::optional<std::string> BalanceGame::label(const std::string& name) const { return engine_->labelText(name); }

const host::GameObject* BalanceGame::object(const std::string& name) const { return engine_->findObject(name); }

std::optional<host::Vec2> BalanceGame::worldToScreen(host::Vec3 world) const {
  const host::Camera* camera = engine_->mainCamera();
  if (!camera) return std::nullopt;
  return camera->worldToScreen(world);
}

// A widget's rectangle is already in screen pixels, so the camera plays no part; a world object
// needs one, and without it there is no point.
std::optional<host::Vec2> BalanceGame::screenPoint(const host::GameObject& o) const {
  if (const host::RectLayout* rect = o.rectLayout()) {
    const host::RectF r = rect->screenRect();
    return host::Vec2{r.x + r.w / 2, r.y + r.h / 2};
  }
  return worldToScreen(o.position());
}

// The constructor throws sooner than leave one of these three pointers null, so they are used
// unchecked.
const TileMap_plant_controler& BalanceGame::farm() const { return *farm_; }
const TilemapGroupCreator& BalanceGame::land() const { return *land_; }
const AnimalsControler& BalanceGame::pens() const { return *pens_; }

}  // namespace balance
