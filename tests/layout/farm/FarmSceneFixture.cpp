/*
 * Owns one running game per case and gives the tests short ways to drive it and to read it.
 * build() creates the platform, the engine on it, the scene and last the script runner;
 * closeGame() takes them down in the reverse order and then closes the store. Taps and presses
 * become script lines that go through run(), so a failing command fails the case. State is read
 * from two places: liveSeed() and signPoint() ask the running farm, while storedPlot() and
 * storedPlayer() ask the store. The helpers that use the engine need build() first.
 */
#include "FarmSceneFixture.h"

#include "PlotSight.h"

#include "farm/TileMap_plant_controler.h"
#include "host/camera/Camera.h"
#include "host/core/ProcessState.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "progression/LevelSystem.h"
#include "progression/RachaLogica.h"
#include "shell/UIManager.h"
#include "store/DBConnection.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SemillaJson.h"
#include "store/StoreTestAccess.h"
#include "world/Lluvia.h"
#include "world/RandomEvents.h"
#include "world/Sequia.h"

namespace layout_test {

// The flags and the time scale belong to the process, so without this a case would begin with
// whatever the case before it left.
void FarmSceneFixture::SetUp() { host::ProcessState::resetForRestart(); }

// Works whether or not the case built a farm or closed it itself, since resetting an empty pointer
// does nothing. The store closes here, before the data folder, a member of the fixture, is
// destroyed.
void FarmSceneFixture::TearDown() {
  closeGame();
  host::ProcessState::resetForRestart();
}

void FarmSceneFixture::build(const std::filesystem::path& assetFolder) {
  // A game starts with the store closed (a case may have arranged the save through it).
  StoreTestAccess::ResetClassState();
  // The screen size is read only here, so changing `screen` after build() has no effect on this
  // game.
  platform = host::sdl::HeadlessPlatform::create(screen);
  ASSERT_NE(platform, nullptr);
  platform->offerSaveTransfer(saveTransfer);
  engine = std::make_unique<host::Engine>(*platform);
  // Date and seed are set before the scene is built, so anything that asks for them while it is
  // built or started gets the case's own values.
  engine->calendar().setOverride(today);
  engine->random().seed(seed);
  assets = layout::loadSceneAssets(*engine, assetFolder);
  layout::buildScene(layout::SceneKind::Farm, *engine, assets);
  // Switched off before the first frame, so they never start.
  if (host::GameObject* streak = engine->findObject("RachaDiaria"))
    if (auto* r = streak->getComponent<RachaLogica>()) r->setEnabled(dailyStreak);
  if (host::GameObject* events = engine->findObject("EventosMundo"))
    if (auto* r = events->getComponent<RandomEvents>()) r->setEnabled(worldEvents);
  runner = std::make_unique<host::headless::ScriptRunner>(*engine, *platform, out);
}

// The runner holds the engine and the platform, and the engine holds the platform, so each goes
// before what it uses. The store closes after the engine, which leaves it open while the scene is
// destroyed. The data folder is not touched, so another build() finds the save.
void FarmSceneFixture::closeGame() {
  runner.reset();
  engine.reset();
  platform.reset();
  DBConnection::CloseStore();
  host::ProcessState::resetForRestart();
}

std::string FarmSceneFixture::run(const std::string& script) {
  // The stream is shared by all scripts of a case; emptying it first makes the result the output
  // of this script alone.
  out.str("");
  const host::headless::ScriptOutcome outcome = runner->run(script);
  // A failed script is recorded and the case goes on, since an ASSERT cannot be used in a function
  // that returns a value.
  EXPECT_TRUE(outcome.ok()) << outcome.error;
  return out.str();
}

std::string FarmSceneFixture::text(const std::string& name) const {
  return engine->labelText(name).value_or("<no label>");
}

// A mistyped name also gives false, so an expectation that something is hidden does not prove that
// it exists; the FarmObject cases check names.
bool FarmSceneFixture::shown(const std::string& name) const { return engine->isShown(name).value_or(false); }

TileMap_plant_controler& FarmSceneFixture::farm() const {
  return *engine->findObject("Granja")->getComponent<TileMap_plant_controler>();
}

std::optional<host::Vec2> seenPlotPoint(host::Engine& engine, int x, int y) {
  const host::GameObject* map = engine.findObject("MapaParcelas");
  const auto* tiles = map ? map->getComponent<host::Tilemap>() : nullptr;
  const host::GameObject* farmObject = engine.findObject("Granja");
  const auto* farm = farmObject ? farmObject->getComponent<TileMap_plant_controler>() : nullptr;
  const host::Camera* camera = engine.mainCamera();
  if (!tiles || !farm || !camera) return std::nullopt;
  // Over the diamond; the signs stand over a plot's middle, its left and right corners stay
  // clear. A few pixels' margin all round, as a finger keeps clear of a sign's edge.
  constexpr float kMargin = 3;
  // Half the cell size is how far the plot's diamond reaches from its centre to each side, which
  // bounds the search.
  return sight::firstPointShowing(*camera, *farm, CellPos{x, y, 0}, tiles->cellCenter(host::Cell{x, y, 0}),
                                  tiles->cellSize() * 0.5f, kMargin);
}

std::optional<host::Vec2> FarmSceneFixture::seenPlotPoint(int x, int y) const {
  // The qualified name is needed: inside the class the member hides the free function of the same
  // name.
  return layout_test::seenPlotPoint(*engine, x, y);
}

void FarmSceneFixture::tapSeenPlot(int x, int y) {
  // The farm lays out its plots and the camera in the first frame; a tap runs it first.
  if (engine->framesRun() == 0) frames(1);
  const std::optional<host::Vec2> at = seenPlotPoint(x, y);
  ASSERT_TRUE(at) << "no point of plot (" << x << ", " << y << ") is in sight";
  // The point is already a whole pixel, so the cast to int loses nothing.
  run("tap " + std::to_string(static_cast<int>(at->x)) + " " + std::to_string(static_cast<int>(at->y)));
}

std::optional<host::Vec2> FarmSceneFixture::signPoint(int x, int y) const {
  ParcelaMap::Entrada* e = farm().parcelas.entrada(CellPos{x, y, 0});
  const host::Camera* camera = engine->mainCamera();
  if (!e || !camera) return std::nullopt;
  // Walks from the last sign to the first, as the newest stands at the end, and takes the first
  // one that has a picture. Signs already gone or without a sprite are passed over.
  for (auto it = e->señales.rbegin(); it != e->señales.rend(); ++it) {
    const host::GameObject* sign = it->get();
    const auto* picture = sign ? sign->getComponentInChildren<host::SpriteRenderer>() : nullptr;
    if (!picture || !picture->sprite) continue;
    const host::WorldPose pose = picture->object().worldPose();
    const host::Vec2 size = picture->sprite->worldSize();
    // A sprite is placed by its pivot, so the middle lies (0.5 - pivot) of its scaled size away.
    // With a pivot y of 0, a height of 1 and a scale of 2 it is 1 unit above the position; a pivot
    // of 0.5 gives no shift.
    const host::Vec3 middle{pose.position.x + (0.5f - picture->sprite->pivot.x) * size.x * pose.scale.x,
                            pose.position.y + (0.5f - picture->sprite->pivot.y) * size.y * pose.scale.y, 0};
    return camera->worldToScreen(middle);
  }
  return std::nullopt;
}

void FarmSceneFixture::tapSign(int x, int y) {
  const std::optional<host::Vec2> at = signPoint(x, y);
  ASSERT_TRUE(at) << "plot (" << x << ", " << y << ") shows no sign";
  // The cast drops the fraction, so 412.7 becomes 412, less than a pixel from the sign's middle.
  run("tap " + std::to_string(static_cast<int>(at->x)) + " " + std::to_string(static_cast<int>(at->y)));
}

// Reads the plot the controller holds in memory, so growth shows here before a save has written it
// to the store. A plot with no seed text, missing or empty, counts as free and is not decoded.
std::optional<Semilla> FarmSceneFixture::liveSeed(int x, int y) const {
  const Parcela* p = farm().parcelas.find(CellPos{x, y, 0});
  if (!p || !p->SemillaPlantadaJson || p->SemillaPlantadaJson->empty()) return std::nullopt;
  return SemillaJson::Decode(*p->SemillaPlantadaJson);
}

// The order is the player's: the tap opens the panel, its button opens the picker, and the crop is
// chosen before it is confirmed. Each press needs its button on show, so no step can be left out.
void FarmSceneFixture::plantThroughPicker(int x, int y, const std::string& cropButton) {
  tapSeenPlot(x, y);
  press("BotonPlantar");
  press(cropButton);
  press("BotonConfirmarPlantar");
  frames(2);  // the flags clear 0.1 game seconds later
}

// Names come in the order of the mixer's list, and a clip played twice appears twice.
std::vector<std::string> FarmSceneFixture::soundsPlayed() const {
  std::vector<std::string> names;
  for (const auto& p : mixer().plays()) names.push_back(p.clip);
  return names;
}

// Each call reads the store again, so a case can keep the coins from before an action and compare
// them with a later call.
std::optional<Player> FarmSceneFixture::storedPlayer() const {
  const ReadResult<Player> read = PlayerEntityRepository::Instance().TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  return read.record;
}

std::optional<Parcela> FarmSceneFixture::storedPlot(int x, int y) const {
  return ParcelaRepository::Instance().GetParcela(CellPos{x, y, 0});
}

}  // namespace layout_test
