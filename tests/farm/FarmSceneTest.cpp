/*
 * Builds a complete small farm in code for the farm tests and gives them ways to act on it and
 * look at the result. SetUp prepares the tiles, animation controllers, missions and player;
 * buildFarm then creates the scene and connects the farm component to its maps, counters, panels,
 * sounds and crops. Plots meant to be loaded have to be stored before the first frame. The helpers
 * that tap or look at live plots and signs use pointers set by buildFarm, so they need it to have
 * run. Those that read stored plots, players and missions go to the repositories and can be used
 * without a scene.
 */
#include "farm/FarmSceneTest.h"

#include "farm/Celdas.h"
#include "support/game/RewardCounters.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "progression/MonedaController.h"
#include "progression/PlayerBootstrap.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"

namespace game_test {
namespace {

host::Tile tile(const std::string& name) { return host::makeSprite(name, 1, host::RectI{0, 0, 32, 16}, 16); }

// Names count from 1 and positions from 0: phases("trigo", 3) gives trigo1, trigo2 and trigo3 at
// 0, 1 and 2.
std::vector<host::Tile> phases(const std::string& crop, int n) {
  std::vector<host::Tile> out;
  for (int i = 1; i <= n; ++i) out.push_back(tile(crop + std::to_string(i)));
  return out;
}

// The samples are all zero, so the clip is silent; the tests look at which clips were played, not
// at how they sound.
host::AudioClipRef clip(host::Engine& engine, const std::string& name) {
  host::PcmClip pcm;
  pcm.name = name;
  pcm.samples.assign(4410, 0);  // a tenth of a second
  return engine.audio().loadClip(pcm);
}

// The coin: one of four falls (chosen by "AnimacionSelector"), each removing the coin at the
// end of one real second.
host::ControllerPtr makeCoinController() {
  auto controller = std::make_shared<host::AnimatorController>("Moneda");
  controller->addParameter("AnimacionSelector", host::ParameterType::Int);
  controller->addParameter("Iniciar", host::ParameterType::Trigger);
  controller->addState("Espera", host::share(host::AnimationClip{}));
  for (int i = 0; i < 4; ++i) {
    host::AnimationClip fall = host::AnimationClip::riseAndFade("Caida" + std::to_string(i), -1, 1.0f);
    fall.events.push_back(host::ClipEvent{1.0f, "DesaparecerMoneda"});
    controller->addState("Caida" + std::to_string(i), host::share(std::move(fall)));
    // Each fall is entered from the waiting state when the selector equals its number, 0 to 3.
    // With any other value no condition holds and the coin keeps waiting.
    controller->addTransition(host::AnimatorTransition{
        "Espera", "Caida" + std::to_string(i), {{"AnimacionSelector", host::ConditionKind::Equals, i}}, false});
  }
  return controller;
}

// The build function adds nothing, so a copy is a bare object known by its name. The tags that
// taggedAt and signNamesOver search for are not set here.
host::Template plainTemplate(const std::string& name) {
  return host::Template(name, [](host::GameObject&) {});
}

}  // namespace

// The tiles are made once per test and kept in members because the same ones are handed to the
// farm and later compared with what the crop layer shows.
void FarmSceneTest::SetUp() {
  GameSceneTest::SetUp();
  green_ = tile("verde");
  grey_ = tile("gris");
  withered_ = tile("marchito");
  wheat_ = phases("trigo", 3);
  radish_ = phases("rabano", 1);
  dear_ = phases("caro", 2);
  counterController_ = makeCounterController();
  labelController_ = makeLabelController();
  coinController_ = makeCoinController();

  // Every case starts with the missions that plots count towards and a stored player.
  MisionRepository::Instance().SaveMision(Mision(1, "Cosecha 10 veces", 1, 10, 100));
  MisionRepository::Instance().SaveMision(Mision(2, "Planta cultivos", 1, 10, 100));
  (void)PlayerEntityRepository::Instance().GetOrCreatePlayer();
  // Messages logged while the missions and the player were being stored are dropped, so that
  // counts made by a test start from nothing.
  log_.clear();
}

// Creates the objects and fills in the farm's fields without running a frame. A test can therefore
// still change a field, such as removing the plot map, before the farm's first frame.
void FarmSceneTest::buildFarm() {
  host::Scene& s = scene();
  s.createObject("Arranque").addComponent<PlayerBootstrap>();

  host::GameObject& farmRoot = s.createObject("Granja");
  host::GameObject& plots = farmRoot.addChild("Parcelas");
  plotMap_ = &plots.addComponent<host::Tilemap>();
  // Paints the whole grid, with x from 0 up in green and the rest in grey. The farm compares the
  // tiles with greenTile to decide which new plots start unlocked.
  for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x)
    for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) plotMap_->setTile({x, y, 0}, x >= 0 ? green_ : grey_);
  cropLayer_ = &farmRoot.addChild("Cultivos").addComponent<host::Tilemap>();
  // Takes the place of the land controller in the farm and keeps the list of plots reported as
  // unlocked, which the tests read.
  unlocker_ = &farmRoot.addChild("Desbloqueo").addComponent<UnlockRecorder>();

  host::GameObject& hud = s.createObject("HUD");
  hud.addComponent<host::Canvas>();
  auto counter = [&](const std::string& name) -> AnimSumOro& {
    return addRewardCounter(hud, name, counterController_, labelController_);
  };
  animaO_ = &counter("AnimaO");
  animaA_ = &counter("AnimaA");
  contadorOro_ = &counter("ContadorOro");
  contadorAgua_ = &counter("ContadorAgua");
  coinCounter_ = &animaO_->object();
  // Puts each source on a child object and names its clip after it, so every sound in the farm has
  // a clip name of its own.
  auto sound = [&](host::GameObject& parent, const std::string& name) {
    host::SoundSource& src = parent.addChild(name).addComponent<host::SoundSource>(clip(engine(), name));
    return host::Handle<host::SoundSource>(src);
  };
  animaO_->audioSourceOro = sound(animaO_->object(), "oro");
  animaA_->audioSourceAgua = sound(animaA_->object(), "agua");
  animaA_->audioSourceAguaRec = sound(animaA_->object(), "aguaRecogida");

  seedPicker_ = &hud.addChild("SeleccionadorSemilla");
  fertilizerPicker_ = &hud.addChild("SeleccionadorFertilizante");
  plantPanel_ = &hud.addChild("UIPlantarOFertilizar");
  // The three panels start hidden, so finding one active later means that something opened it.
  for (host::GameObject* o : {seedPicker_, fertilizerPicker_, plantPanel_}) o->setActive(false);

  host::GameObject& levelScreen = hud.addChild("PantallaNivel");
  levelUp_ = &levelScreen.addComponent<LevelUpUI>();
  host::GameObject& panel = levelScreen.addChild("Panel");
  levelUp_->panel = panel.ref();
  levelUp_->levelText = host::Handle<host::Label>(panel.addChild("TextoNivel").addComponent<host::Label>());
  host::GameObject& item = panel.addChild("Desbloqueo");
  item.addChild("Nombre").addComponent<host::Label>();
  item.addChild("Icono").addComponent<host::ImageWidget>();
  levelUp_->itemunlock = item.ref();
  // The panel is hidden once its text and item are in place; levelUp_ sits on the parent object,
  // which stays active.
  panel.setActive(false);

  levels_ = &s.createObject("Niveles").addComponent<LevelSystem>();
  levels_->LvlUpPanel = host::Handle<LevelUpUI>(levelUp_);

  // The farm component is added after the objects its fields point to, so all the handles below
  // can be filled at once.
  farm_ = &farmRoot.addComponent<TileMap_plant_controler>();
  farm_->tilemap = host::Handle<host::Tilemap>(plotMap_);
  farm_->tilemap_plants = host::Handle<host::Tilemap>(cropLayer_);
  farm_->greenTile = green_;
  // A local copy lets the template's function hold the shared controller itself instead of
  // capturing the fixture through this.
  host::ControllerPtr coinController = coinController_;
  farm_->moneda = host::Template("Moneda", [coinController](host::GameObject& root) {
    root.addComponent<host::Animator>(coinController);
    root.addComponent<MonedaController>();
  });
  // These names are what signNamesOver returns, so the tests that compare signs depend on them.
  farm_->señalagua = plainTemplate("SeñalAgua");
  farm_->señalcosechar = plainTemplate("SeñalCosechar");
  farm_->señalmarchito = plainTemplate("SeñalMarchito");
  farm_->particulasfertilizante = plainTemplate("Fertilizante1");
  farm_->particulasfertilizante2 = plainTemplate("Fertilizante2");
  farm_->AnimaO = host::Handle<AnimSumOro>(animaO_);
  farm_->AnimaA = host::Handle<AnimSumOro>(animaA_);
  farm_->ContadorOro = host::Handle<AnimSumOro>(contadorOro_);
  farm_->ContadorAgua = host::Handle<AnimSumOro>(contadorAgua_);
  farm_->tilemapGroupCreator = host::Handle<TilemapGroupCreator>(unlocker_);
  farm_->seleccionadorsemilla = seedPicker_->ref();
  farm_->seleccionadorfertilizante = fertilizerPicker_->ref();
  farm_->UIPlantarOFertilizar = plantPanel_->ref();
  farm_->levelSystem = host::Handle<LevelSystem>(levels_);
  farm_->audioSource = sound(farmRoot, "plantar");
  // The values are the ID, the phase tiles, the number of phases, the seconds per phase, the price
  // of planting and the coins for the harvest. Planting and harvesting the radish below takes a
  // player from 500 coins to 500 - 10 + 20 = 510.
  farm_->cultivos.emplace_back(1, wheat_, 3, 60.0f, 50, 30);
  // The withered tile is not among the constructor's values, so it is set on each crop just after
  // it is added.
  farm_->cultivos.back().tileMarchito = withered_;
  farm_->cultivos.emplace_back(2, radish_, 1, 60.0f, 10, 20);
  farm_->cultivos.back().tileMarchito = withered_;
  // At 100000 coins this crop is far beyond the 500 a new player has, which gives the tests one
  // that cannot be paid for.
  farm_->cultivos.emplace_back(3, dear_, 2, 60.0f, 100000, 1);
  farm_->cultivos.back().tileMarchito = withered_;
}

// Leaves the farm loaded and one game second old, with the log and the sound record empty. A test
// that checks messages of the loading has to use buildFarm and frames instead, and expected growth
// times must include this first frame.
void FarmSceneTest::startFarm() {
  buildFarm();
  frames(1);
  log_.clear();
  platform_.mixer().clearRecord();
}

// The result holds for the camera's position at the time of the call; moving the camera afterwards
// makes it out of date.
host::Vec2 FarmSceneTest::screenOf(const CellPos& cell) const {
  return camera_->worldToScreen(plotMap_->cellCenter(Celdas::AHost(cell)));
}

void FarmSceneTest::tapCell(const CellPos& cell) {
  // The camera goes to the cell before the screen point is worked out, so that even plots at the
  // edge of the grid can be tapped. It stays there after the tap.
  camera_->object().setPosition(plotMap_->cellCenter(Celdas::AHost(cell)));
  tap(screenOf(cell));
}

// Writes to the store only. A farm that is already running keeps its own plots until it loads
// again.
void FarmSceneTest::storePlot(const Parcela& parcela) { ParcelaRepository::Instance().SaveParcela(parcela); }

// The free mark is separate from the seed, so a test can also make a plot that has a seed and is
// still marked free.
Parcela FarmSceneTest::plantedPlot(const CellPos& cell, const Semilla& semilla, bool libre) {
  Parcela p(cell);
  p.Libre = libre;
  p.SetSemillaPlantada(semilla);
  return p;
}

// Growth reaches the store at the periodic save, so this can lag behind liveSeed: a crop at 100
// live seconds may be stored with 99.
std::optional<Parcela> FarmSceneTest::storedPlot(const CellPos& cell) { return ParcelaRepository::Instance().GetParcela(cell); }

// With no stored player it returns a default one instead of failing, so a missing record shows up
// as unexpected values.
Player FarmSceneTest::storedPlayer() {
  std::optional<Player> p = PlayerEntityRepository::Instance().GetPlayer(1);
  return p ? *p : Player{};
}

// Starts from the stored player, so the fields other than coins and water keep their values.
void FarmSceneTest::setPlayer(int coins, int water) {
  Player p = storedPlayer();
  p.Monedas = coins;
  p.Agua = water;
  PlayerEntityRepository::Instance().SavePlayer(p);
}

// A missing mission gives -1, which cannot be mistaken for a mission with no progress yet.
int FarmSceneTest::missionProgress(int id) {
  std::optional<Mision> m = MisionRepository::Instance().GetMision(id);
  return m ? m->ProgresoAcumulado : -1;
}

// Empty both for a cell outside the grid and for a plot without a readable seed, so a test should
// dereference it only where it expects a crop.
std::optional<Semilla> FarmSceneTest::liveSeed(const CellPos& cell) {
  const Parcela* p = farm_->parcelas.find(cell);
  return p ? p->GetSemillaPlantada() : std::nullopt;
}

// Counts the objects whose position falls in the cell itself; signs stand higher up and are looked
// for by signNamesOver.
int FarmSceneTest::taggedAt(const char* tag, const CellPos& cell) {
  std::vector<host::GameObject*> found;
  scene().findAllWithTag(tag, found);
  int n = 0;
  for (host::GameObject* o : found)
    if (cropLayer_->worldToCell(o->position()) == Celdas::AHost(cell)) ++n;
  return n;
}

std::vector<std::string> FarmSceneTest::signNamesOver(const CellPos& plot) {
  std::vector<host::GameObject*> found;
  scene().findAllWithTag("Señal", found);
  std::vector<std::string> names;
  // A sign stands one world unit above the centre of its plot, which on this map is the cell one
  // further in both x and y. The sign of plot 0,0,0 is thus found in cell 1,1,0, and that of plot
  // 1,1,0 in cell 2,2,0.
  const host::Cell over{plot.x + 1, plot.y + 1, plot.z};
  for (host::GameObject* o : found)
    if (cropLayer_->worldToCell(o->position()) == over) names.push_back(o->name());
  return names;
}

// Looks at direct children only and takes those with a counter component.
std::vector<std::string> FarmSceneTest::labelsUnder(host::GameObject& parent) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    host::GameObject& c = parent.child(i);
    // A destroyed object remains among the children until the end of its frame, so it is skipped
    // here to keep counters that are on their way out from being listed.
    if (c.isDestroying() || !c.getComponent<AnimSumOro>()) continue;
    if (const host::Label* l = c.getComponentInChildren<host::Label>(true)) out.push_back(l->text());
  }
  return out;
}

// Covers what the mixer recorded since startFarm last cleared it, with a clip listed again for
// each time it was played.
std::vector<std::string> FarmSceneTest::soundsPlayed() {
  std::vector<std::string> out;
  for (const auto& play : platform_.mixer().plays()) out.push_back(play.clip);
  return out;
}

}  // namespace game_test
