/*
 * Builds a small farm scene with two pens for the animal tests and gives them helpers to act on it
 * and read results back. SetUp makes the pictures, the walk controller and the stored player and
 * missions; buildPens then wires those into scene objects and a catalogue, so it has to run after
 * SetUp. Helpers that touch the scene use the pointers buildPens fills in, while the stored* ones
 * and missionProgress read the repositories directly. Tests can thus compare what the scene shows
 * with what was saved.
 */
#include "animals/AnimalsSceneTest.h"

#include "animals/AnimalBehavior.h"
#include "support/game/RewardCounters.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "progression/PlayerBootstrap.h"
#include "shell/UIManager.h"
#include "store/AnimalRepository.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"

namespace game_test {
namespace {

host::SpritePtr picture(const std::string& name) { return host::makeSprite(name, 1, host::RectI{0, 0, 32, 32}, 32); }

// One controller serves all four catalogue entries. Its state names come from the AnimalBehavior
// constants, so a renamed state reaches the fixture by itself.
host::ControllerPtr makeWalk() {
  auto c = std::make_shared<host::AnimatorController>("Andar");
  c->addState(AnimalBehavior::kWalkUpRight, host::share(host::AnimationClip::spriteFrames("Arriba", {picture("a0"), picture("a1")}, 1, false)));
  c->addState(AnimalBehavior::kWalkDownLeft, host::share(host::AnimationClip::spriteFrames("Abajo", {picture("b0"), picture("b1")}, 1, false)));
  return c;
}

}  // namespace

void AnimalsSceneTest::SetUp() {
  GameSceneTest::SetUp();
  grey_ = picture("gris");
  occupied_ = picture("corral");
  ready_ = picture("lista");
  atPurchase_ = picture("compra");
  // Both lists are filled in the same order, because buildPens pairs them by index: entry 2 of
  // each is "vaca", the third catalogue type.
  for (const char* n : {"gallina", "cerdo", "vaca", "oveja"}) {
    animalPictures_.push_back(picture(n));
    hungrySigns_.push_back(picture(std::string("hambre_") + n));
  }
  walk_ = makeWalk();
  counterController_ = makeCounterController();
  labelController_ = makeLabelController();
  for (int id : {5, 6, 7}) MisionRepository::Instance().SaveMision(Mision(id, "Cría", 1, 10, 100));
  (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // On the farm a real second is a game minute.
  host::Time::setScale(60);
  // Drops whatever the setup logged, so a test sees only lines from its own steps.
  log_.clear();
}

// Runs no frame, so a test can still change the scene between this call and the first frame.
void AnimalsSceneTest::buildPens() {
  host::Scene& s = scene();
  s.createObject("Arranque").addComponent<PlayerBootstrap>();
  host::GameObject& root = s.createObject("Granja");
  layer_ = &root.addChild("Animales").addComponent<host::Tilemap>();
  group_ = &root.addChild("Corrales");
  const std::vector<std::vector<CellPos>> cells = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{4, 0, 0}}};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    host::GameObject& o = group_->addChild("Corral" + std::to_string(i));
    o.addComponent<host::SpriteRenderer>();
    o.addComponent<host::Animator>();
    auto& b = o.addComponent<AnimalBehavior>();
    b.tilemap = host::Handle<host::Tilemap>(layer_);
    b.ValidTiles = cells[i];
    host::GameObject& sign = o.addChild("stateSign");
    sign.addComponent<host::SpriteRenderer>();
    sign.setActive(false);
    // Pens start hidden, and so do their signs; a test that finds one shown knows that later code
    // activated it.
    o.setActive(false);
    for (const CellPos& c : cells[i]) layer_->setTile(host::Cell{c.x, c.y, c.z}, grey_);
  }

  host::GameObject& hud = s.createObject("HUD");
  hud.addComponent<host::Canvas>();
  // Both counters share the same two controllers and hang under the one HUD canvas.
  auto counter = [&](const std::string& name) -> AnimSumOro& {
    return addRewardCounter(hud, name, counterController_, labelController_);
  };
  animaO_ = &counter("AnimaO");
  contadorOro_ = &counter("ContadorOro");
  panel_ = &hud.addChild("PanelCorral");
  panel_->setActive(false);
  levels_ = &s.createObject("Niveles").addComponent<LevelSystem>();

  pens_ = &root.addChild("ControlCorrales").addComponent<AnimalsControler>();
  pens_->tilemap_animales = host::Handle<host::Tilemap>(layer_);
  pens_->greyTile = grey_;
  pens_->AnimalTile = occupied_;
  pens_->unlockPanel = panel_->ref();
  pens_->AnimalGroup = group_->ref();
  pens_->ContadorOro = host::Handle<AnimSumOro>(contadorOro_);
  pens_->AnimaO = host::Handle<AnimSumOro>(animaO_);
  pens_->levelSystem = host::Handle<LevelSystem>(levels_);
  // Order matters: index 0 is the purchase picture and index 1 the ready one.
  pens_->StateSprites = {atPurchase_, ready_};
  const struct {
    int fases, precio, alimento, ganancia, xp, nivel;
  } rows[] = {{2, 50, 10, 100, 20, 1}, {1, 80, 5, 200, 30, 3}, {1, 100000, 1, 1, 1, 1}, {0, 1, 0, 7, 1, 1}};
  // Row i describes catalogue type i + 1; for example row 1 is the pig, with 1 phase, price 80 and
  // level 3. The phase length is 60 for every type. The reference from emplace_back is used only
  // before the next one, which may move the elements.
  for (std::size_t i = 0; i < 4; ++i) {
    AnimalInfo& info = pens_->AnimalsInfo.emplace_back(animalPictures_[i], rows[i].fases, 60.0f, rows[i].precio,
                                                        rows[i].alimento, rows[i].ganancia, rows[i].xp, rows[i].nivel,
                                                        walk_);
    info.signSprite = hungrySigns_[i];
  }
}

// Clearing the log after the first frame keeps start-up messages out of a test's log checks.
void AnimalsSceneTest::startPens() {
  buildPens();
  frames(1);
  log_.clear();
}

// Centres the camera on the cell before converting to screen coordinates, so even a far cell is on
// screen when tapped. The camera stays there afterwards.
void AnimalsSceneTest::tapCell(const CellPos& cell) {
  const host::Vec3 centre = layer_->cellCenter(host::Cell{cell.x, cell.y, cell.z});
  camera_->object().setPosition(centre);
  tap(camera_->worldToScreen(centre));
}

// At the scale of 60 set in SetUp, a frame of 1/60 real second advances the clock by one game
// second, so 90 game seconds take about 90 frames. It stops at the first frame that reaches the
// target.
void AnimalsSceneTest::playGameSeconds(float gameSeconds) {
  const double until = engine().time().clock() + gameSeconds;
  // Bounded: a paused game would otherwise never get there.
  for (int i = 0; i < 1000000 && engine().time().clock() < until; ++i) frames(1);
}

// The tap selects the pen; the type is then set on the controller directly instead of through a
// picture button. Nothing is returned, so a test learns whether the purchase went through from the
// store or the scene.
void AnimalsSceneTest::buy(const CellPos& cell, int tipo) {
  tapCell(cell);
  pens_->animal = tipo;
  pens_->UnlockTiles();
  // The panel's own buttons clear the flags after a purchase.
  UIManager::IsUIOpen = UIManager::BlockMovement = false;
}

void AnimalsSceneTest::setCoins(int coins) { PlayerEntityRepository::Instance().SavePlayerCoins(coins, 1); }

// Without a stored player this gives a default-constructed one instead of failing.
Player AnimalsSceneTest::storedPlayer() {
  std::optional<Player> p = PlayerEntityRepository::Instance().GetPlayer(1);
  return p ? *p : Player{};
}

std::optional<Animal> AnimalsSceneTest::storedAnimal(const CellPos& cell) { return AnimalRepository::Instance().GetAnimal(cell); }

// -1 means the mission has no record, which keeps it apart from a mission with progress 0.
int AnimalsSceneTest::missionProgress(int id) {
  std::optional<Mision> m = MisionRepository::Instance().GetMision(id);
  return m ? m->ProgresoAcumulado : -1;
}

// Pens are found by creation order under the group: index 0 is the 2 x 2 pen, 1 the single cell.
host::GameObject& AnimalsSceneTest::animalOf(std::size_t pen) { return group_->child(pen); }
host::GameObject& AnimalsSceneTest::signOf(std::size_t pen) { return *group_->child(pen).findChild("stateSign"); }

// Looks at the main counter, not at animaO_, and relies on the state name used by the controller
// from makeCounterController.
bool AnimalsSceneTest::coinsShaking() {
  return contadorOro_->getComponent<host::Animator>()->currentState() == "Temblar";
}

}  // namespace game_test
