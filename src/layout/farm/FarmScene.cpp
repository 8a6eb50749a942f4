// Builds the farm: the save check first, then the objects in the order their components must be
// created (the player's bootstrap first of all, then the camera, the screen manager, the world,
// the screens and the HUD), then the references between them.
#include "layout/farm/FarmScene.h"

#include <string>

#include "farm/CurrentPlant.h"
#include "farm/ParcelaMap.h"
#include "farm/SumarAgua.h"
#include "farm/TileMap_plant_controler.h"
#include "farm/TilemapGroupCreator.h"
#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/platform/Platform.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/ImageWidget.h"
#include "layout/Scenes.h"
#include "layout/content/CropCatalogue.h"
#include "layout/content/FarmGround.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/RecordLimitsContent.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/BackKeyRouter.h"
#include "layout/farm/FarmAudio.h"
#include "layout/farm/FarmCameraBounds.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/PortraitNotice.h"
#include "layout/farm/hud/FarmHintBar.h"
#include "layout/farm/hud/FarmHud.h"
#include "layout/farm/hud/FarmNotices.h"
#include "layout/farm/hud/FirstStepsGuide.h"
#include "layout/farm/hud/NextLevelGoal.h"
#include "layout/farm/hud/ThirstChime.h"
#include "layout/farm/hud/ThirstyCropsCounter.h"
#include "layout/farm/saves/RestoreSaveLayout.h"
#include "layout/farm/saves/SaveLayout.h"
#include "layout/farm/saves/UnopenableSaveScreen.h"
#include "layout/farm/screens/FarmScreens.h"
#include "layout/farm/screens/MissionsMenu.h"
#include "layout/farm/screens/PanelBesidePlot.h"
#include "layout/farm/screens/SaveTransferButtons.h"
#include "layout/farm/screens/ShadeOverScreens.h"
#include "layout/farm/screens/StreakScreen.h"
#include "layout/farm/screens/UpgradesScreen.h"
#include "layout/farm/world/AnimalsLayout.h"
#include "layout/farm/world/LandLayout.h"
#include "layout/farm/world/MinigameEntries.h"
#include "layout/farm/world/SelectedPlotMarker.h"
#include "layout/farm/world/WeatherLayout.h"
#include "layout/farm/world/WellLayout.h"
#include "layout/kit/PurchaseConfirmation.h"
#include "layout/kit/UiBuilder.h"
#include "layout/minigames/FishingScreen.h"
#include "layout/minigames/MineScreen.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/mine/ElegidorNivel.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "progression/LevelUpUI.h"
#include "progression/PlayerBootstrap.h"
#include "shell/ControladorCamara.h"
#include "shell/UIManager.h"
#include "store/AvisoPendiente.h"
#include "store/DamagedRecords.h"
#include "store/PreviousSave.h"
#include "store/SaveFileCheck.h"
#include "world/Cooldown.h"

namespace layout {
namespace {

using host::GameObject;
using namespace farm;

// What the player is told at the start: the repairs of the save not yet seen (kept in the save
// until the player closes the notice), then what could not be stored with them, then assets
// that did not load.
std::string startNotice(const std::string& stored, const std::string& unstored, const SceneAssets& assets) {
  std::string notice = stored;
  if (!unstored.empty()) notice += notice.empty() ? unstored : "\n\n" + unstored;
  if (assets.problems > 0) {
    std::string missing = "Faltan archivos del juego o están dañados (" + std::to_string(assets.problems) +
                          (assets.problems == 1 ? " problema" : " problemas") +
                          "); lo que falta se ve como cuadros de color magenta.";
    if (!assets.art.problems().empty()) missing += " El primero: " + assets.art.problems().front();
    else missing += " El registro dice cuáles.";
    notice += notice.empty() ? missing : "\n\n" + missing;
  }
  return notice;
}

struct FarmWorld {
  GameObject* root = nullptr;
  host::Tilemap* plots = nullptr;
  host::Tilemap* crops = nullptr;
  TilemapGroupCreator* land = nullptr;
  SelectedPlotMarker* marker = nullptr;
  host::SoundSource* plantSound = nullptr;
};

// The meadow is not all the same grass: a fixed scatter of flowers.
bool flowersAt(int x, int y) { return ((x * 7 + y * 13) % 5 + 5) % 5 == 0; }

FarmWorld buildWorld(host::Scene& scene, const WorldPictures& pictures, const SceneAssets& assets) {
  FarmWorld w;
  GameObject& root = scene.createObject(names::kFarmRoot);
  w.root = &root;

  GameObject& plotObject = root.addChild(names::kPlotMap);
  w.plots = &plotObject.addComponent<host::Tilemap>();
  w.plots->sortingLayer = kGroundLayer;
  const host::Tile farmland = pictures.sprite("suelo_tierra"), locked = pictures.sprite("suelo_bloqueado");
  const host::Tile grass = pictures.sprite("suelo_hierba"), flowers = pictures.sprite("suelo_hierba_flores");
  for (int x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x) {
    for (int y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) {
      const Ground g = startingGround(x, y);
      const host::Tile& tile = g == Ground::Farmland ? farmland : g == Ground::Locked ? locked
                               : flowersAt(x, y)     ? flowers
                                                     : grass;
      w.plots->setTile(host::Cell{x, y, 0}, tile);
    }
  }

  // The outline of the plot the panels are about, over the ground and under the crops.
  GameObject& marker = root.addChild(names::kPlotMarker);
  auto& outline = marker.addComponent<host::SpriteRenderer>(pictures.sprite("suelo_seleccion"));
  outline.sortingLayer = kGroundLayer;
  outline.sortingOrder = 1;
  w.marker = &marker.addComponent<SelectedPlotMarker>();
  w.marker->plotMap = host::Handle<host::Tilemap>(*w.plots);

  GameObject& cropObject = root.addChild(names::kCropLayer);
  w.crops = &cropObject.addComponent<host::Tilemap>();
  w.crops->sortingLayer = kCropLayer;

  w.land = &buildLandController(root, *w.plots, pictures, assets);
  return w;
}

// The farm built anew on the save now in place (after going back to the previous save): the
// old objects go at the end of this frame, the new ones read the store afresh.
void reopenFarm(host::Engine& engine, const SceneAssets& assets) {
  host::Scene& scene = engine.scene();
  for (std::size_t i = 0; i < scene.topLevelCount(); ++i) scene.destroy(scene.topLevel(i));
  UIManager::IsUIOpen = false;
  UIManager::BlockMovement = false;
  buildFarmScene(engine, assets);
}

}  // namespace

void buildFarmScene(host::Engine& engine, const SceneAssets& assets) {
  // Before anything opens the store: an unreadable save is moved aside, never played over.
  const SaveFileCheck check = SaveFileCheck::Run(engine.calendar().today());
  // A save that is there but will not open is never played over by a farm that saves nothing.
  if (check.outcome == SaveFileCheck::Outcome::Unusable) {
    buildUnopenableSaveScreen(engine, assets, check, [&engine, &assets] { buildFarmScene(engine, assets); });
    return;
  }
  // Records damaged inside a sound file are made anew (a copy of the file is kept first); a
  // clean start is then the previous save the pause screen can go back to. Each repair keeps
  // its notice in the save, in the same commit as the repair (store::AvisoPendiente): the
  // notice waits there, through kills and restarts, until the player closes it.
  store::DamagedRecords damaged;
  std::string unstored;  // what could not be kept in the save: told this once
  if (check.playable()) {
    damaged = store::DamagedRecords::Repair(engine.calendar().today(), recordLimits());
    // Made on the store's worker: the first frame does not wait for the copy.
    if (damaged.empty() && check.outcome == SaveFileCheck::Outcome::Sound) store::PreviousSave::KeepInBackground();
    if (!damaged.empty()) host::log::warning(damaged.PlayerMessage());
    // A repair that could not be made changed nothing; it is tried again at the next start.
    if (!damaged.empty() && !damaged.problem.empty()) unstored = damaged.PlayerMessage();
  }
  if (check.outcome == SaveFileCheck::Outcome::MovedAside || check.outcome == SaveFileCheck::Outcome::Cleaned) {
    host::log::warning(check.PlayerMessage());
    // The save holds it otherwise (the new farm, or the commit that took the objects out).
    if (!check.noticeKept) unstored += (unstored.empty() ? "" : "\n\n") + check.PlayerMessage();
  }
  const std::string stored = store::AvisoPendiente::Read();
  const std::string notice = startNotice(stored, unstored, assets);
  host::Scene& scene = engine.scene();

  // First of all components: at the very first start it creates the player, which the level
  // system reads without creating (components are created in the order they are added).
  scene.createObject(names::kBootstrap).addComponent<PlayerBootstrap>();

  GameObject& cameraObject = scene.createObject(names::kCamera);
  cameraObject.setPosition(kCameraAt);
  auto& camera = cameraObject.addComponent<host::Camera>(kCameraHalfHeight);
  camera.background = kMeadowGreen;
  engine.setMainCamera(&camera);
  ControladorCamara& cameraControls = addFarmCameraControls(cameraObject);

  buildFarmMusic(scene, assets);

  GameObject& managerObject = scene.createObject(names::kScreenManager);
  UIManager& manager = managerObject.addComponent<UIManager>();
  auto& back = managerObject.addComponent<BackKeyRouter>();
  auto& click = managerObject.addComponent<host::SoundSource>(assets.sound("click"));
  click.volume = 0.6f;

  const UiBuilder ui(assets, engine.renderer(), host::Handle<host::SoundSource>(click));
  const WorldPictures pictures(assets, engine.renderer());
  const FarmTemplates templates = makeFarmTemplates(assets, pictures);
  FarmWorld world = buildWorld(scene, pictures, assets);
  world.plantSound = &world.root->addChild("SonidoPlantar").addComponent<host::SoundSource>(assets.sound("plantar"));
  auto& farm = world.root->addComponent<TileMap_plant_controler>();
  buildThirstChime(*world.root, farm, assets);
  auto& levels = world.root->addChild("Niveles").addComponent<LevelSystem>();

  FarmScreens screens = buildFarmScreens(scene, ui, farm, manager, notice);
  buildSaveStatus(scene, ui, engine.platform().saveTransfer());
  buildPortraitNotice(scene, ui);
  buildRestoreSave(scene, ui, *screens.pauseButtons, engine.calendar().today(),
                   [&engine, &assets] { reopenFarm(engine, assets); });
  addSaveTransferButtons(engine, *screens.pause, ui);
  const host::ObjectRef pause = screens.pause->ref();
  const host::ObjectRef seedPicker = screens.seedPicker->ref();
  host::Handle<TileMap_plant_controler> farmRef(farm);
  FarmHud hud = buildFarmHud(
      scene, ui, templates,
      [pause] {
        if (GameObject* p = pause.get()) p->setActive(true);
      },
      [farmRef, seedPicker] {
        if (TileMap_plant_controler* f = farmRef.get()) f->CambiarSemilla(0);
        // The seed picker's selection goes back to none with it (white again).
        if (GameObject* picker = seedPicker.get())
          if (auto* selection = picker->getComponent<CurrentPlant>(); selection && selection->CurrentButton)
            selection->ActualizarEstadoVisual(selection->CurrentButton.get());
      });

  if (auto* shade = screens.pause->getComponent<ShadeOverScreens>())
    if (GameObject* blocker = hud.root->findInDescendants(names::kHudBlocker))
      shade->blocker = host::Handle<host::ImageWidget>(blocker->getComponent<host::ImageWidget>());

  // Missions, the daily streak and the world events (their own layout files).
  GameObject& screensCanvas = *screens.pause->parent();
  const MissionsLayout missions = buildMissionsMenu(screensCanvas, *hud.root, ui, manager, screens.close, *hud.coinLabels);
  const StreakLayout streak = buildStreakScreen(screensCanvas, ui, screens.close, *hud.coinLabels);
  buildWeather(scene, *world.root, *hud.root, ui, pictures, farm);
  buildNextLevelGoal(*hud.root, ui, levels, *screens.levelPanel);

  farm.tilemap = host::Handle<host::Tilemap>(*world.plots);
  farm.tilemap_plants = host::Handle<host::Tilemap>(*world.crops);
  farm.greenTile = world.land->greenTile;
  farm.moneda = templates.coin;
  farm.señalagua = templates.waterSign;
  farm.señalcosechar = templates.harvestSign;
  farm.señalmarchito = templates.witheredSign;
  farm.particulasfertilizante = templates.fertilizer1;
  farm.particulasfertilizante2 = templates.fertilizer2;
  farm.AnimaO = host::Handle<AnimSumOro>(hud.coinLabels);
  farm.AnimaA = host::Handle<AnimSumOro>(hud.waterLabels);
  farm.ContadorOro = host::Handle<AnimSumOro>(hud.coinCounter);
  farm.ContadorAgua = host::Handle<AnimSumOro>(hud.waterCounter);
  farm.tilemapGroupCreator = host::Handle<TilemapGroupCreator>(world.land);
  farm.seleccionadorsemilla = screens.seedPicker->ref();
  farm.seleccionadorfertilizante = screens.fertilizerPicker->ref();
  farm.UIPlantarOFertilizar = screens.plantPanel->ref();
  farm.levelSystem = host::Handle<LevelSystem>(levels);
  farm.audioSource = host::Handle<host::SoundSource>(world.plantSound);
  farm.cultivos = makeCultivos(pictures);

  levels.LvlUpPanel = host::Handle<LevelUpUI>(screens.levelUp);
  levels.unlocksPerLevel = makeLevelUnlocks(assets);

  world.marker->farm = farmRef;
  for (GameObject* panel : {screens.plantPanel, screens.seedPicker, screens.fertilizerPicker}) {
    auto& aside = panel->addComponent<PanelBesidePlot>();
    aside.farm = farmRef;
    aside.plotMap = host::Handle<host::Tilemap>(*world.plots);
  }
  hud.hint->farm = farmRef;
  buildThirstyCropsCounter(*hud.root, ui, farm, cameraControls, *world.plots);

  // Land, the well and the upgrades screen, each in its own layout file (on the same screens'
  // canvas as the missions).
  GameObject& unlockPanel = buildUnlockPanel(screensCanvas, ui, *world.land, farm, screens.close);
  SumarAgua& well = buildWell(*world.root, pictures, assets, hud);
  GameObject& upgrades = buildUpgradesScreen(screensCanvas, ui, hud, well, manager, screens.close, *screens.purchase);
  buildFarmNotices(scene, ui, farm, *world.land, hud, well);
  hud.hint->cropLayer = host::Handle<host::Tilemap>(*world.crops);

  // The back button closes the screen on top, as its own close control does; with none open it
  // pauses.
  const auto close = screens.close;
  auto closeScreen = [close](host::GameObject* screen) {
    host::ObjectRef ref(screen);
    return [ref, close] {
      if (GameObject* o = ref.get()) close(*o);
    };
  };
  // The stored notice has been seen once the player closes it (its button or the back key):
  // only then does it leave the save.
  auto noticeSeen = [hadStored = !stored.empty()] {
    if (hadStored) store::AvisoPendiente::Seen();
  };
  if (GameObject* closeNotice = screens.notice->findInDescendants(names::kCloseNotice))
    if (auto* button = closeNotice->getComponent<host::Button>()) button->onClick.add(noticeSeen);
  back.screens.push_back({screens.notice->ref(), [closeIt = closeScreen(screens.notice), noticeSeen] {
                            closeIt();
                            noticeSeen();
                          }});
  back.screens.push_back({pause, [pause] {
                            if (GameObject* p = pause.get()) p->setActive(false);
                          }});
  // The minigames, entered from the map; each covers the whole screen while it is shown.
  const minigames::MinigameContext minigameContext{
      scene, assets, ui, pictures, world.root->ref(), host::Handle<UIManager>(manager),
      host::Handle<host::Camera>(camera),
      {hud.root->ref(), host::ObjectRef(scene.findIncludingHidden("VeloTiempo"))},
      {host::Handle<host::Component>(&cameraControls),
       host::Handle<host::Component>(cameraObject.getComponent<FarmCameraBounds>())}};
  const minigames::FishingScreen fishing = minigames::buildFishingScreen(minigameContext);
  const minigames::MineScreen mine = minigames::buildMineScreen(minigameContext);
  const MinigameEntries entries = buildMinigameEntries(*world.root, ui, pictures, *mine.root, *fishing.root);
  // A round or a level that ends starts its minigame's wait (a mine level ends when its gold is
  // paid, MineScreen).
  host::Handle<Cooldown> boatWait(entries.boat), mineWait(entries.mine);
  fishing.manager->OnRoundEnd.add([boatWait](bool) {
    if (Cooldown* c = boatWait.get()) c->ResetCooldown();
  });
  // A round left before its end counts as played (and lost): the boat rests as after any round.
  fishing.OnRoundLeft->add([boatWait] {
    if (Cooldown* c = boatWait.get()) c->ResetCooldown();
  });
  mine.chooser->OnLevelEnd.add([mineWait] {
    if (Cooldown* c = mineWait.get()) c->ResetCooldown();
  });
  back.screens.push_back({fishing.root->ref(), fishing.back});
  back.screens.push_back({mine.root->ref(), mine.back});
  back.screens.push_back({streak.screen->ref(), streak.close});
  back.screens.push_back({missions.screen->ref(), missions.close});
  // The level-up banner set no flag: the key only hides it.
  back.screens.push_back({screens.levelPanel->ref(), [level = screens.levelPanel->ref()] {
                            if (GameObject* o = level.get()) o->setActive(false);
                          }});
  for (GameObject* s : {screens.fertilizerPicker, screens.seedPicker, screens.plantPanel, &unlockPanel, &upgrades})
    back.screens.push_back({s->ref(), closeScreen(s)});
  back.whenNoneShown = [pause] {
    if (GameObject* p = pause.get()) p->setActive(true);
  };
  buildAnimals(scene, ui, pictures, *world.root, hud, levels, manager, back, *screens.purchase);
  // The purchase question lies over every screen that asks it: the key answers it first ("no").
  host::Handle<PurchaseConfirmation> purchase(screens.purchase);
  back.screens.insert(back.screens.begin(), {screens.purchase->object().ref(), [purchase] {
                                               if (PurchaseConfirmation* p = purchase.get()) p->Cancel();
                                             }});
  buildFirstStepsGuide(scene, ui, pictures,
                       {*world.root, farm, *world.plots, *screens.plantPanel, *screens.seedPicker, *screens.pause,
                        *screens.notice, *streak.screen});

  if (!notice.empty()) {
    // The message box is a screen over the map like any other: the map waits until it is read.
    manager.OpenUI();
    manager.LockMovUI();
  }
}

}  // namespace layout
