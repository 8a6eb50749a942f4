/*
 * Builds the farm's weather: two screen veils, a rain curtain, a bird flock, three event objects
 * and the HUD banner. One scheduler receives the pause range and refs to the three events. Each
 * event object carries its own sound and a component set up with its visual and timings, so
 * turning the object on is enough to start its sound. The event objects, the curtain, the flock
 * and the rain veil are left inactive, while the drought veil stays active but transparent.
 * Planting during a migration spawns a puff of feathers on the sown cell.
 */
#include "layout/farm/world/WeatherLayout.h"

#include <string>

#include "farm/Celdas.h"
#include "farm/TileMap_plant_controler.h"
#include "host/audio/SoundSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/scene/Template.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/FarmTemplates.h"
#include "layout/content/WorldPictures.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/hud/WeatherBanner.h"
#include "layout/farm/world/BirdFlock.h"
#include "layout/farm/world/FallingFeathers.h"
#include "layout/farm/world/RainCurtain.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "world/Lluvia.h"
#include "world/Migracion.h"
#include "world/RandomEvents.h"
#include "world/Sequia.h"

namespace layout::farm {
namespace {

using host::GameObject;

// The farm's timings, in game seconds (60 to a real second on the farm): a pause of 40 to 80
// real seconds, then an event of 20 real seconds (docs/content.md, "Eventos del mundo").
constexpr float kPauseMin = 2400, kPauseMax = 4800;
constexpr float kEventLength = 1200;
constexpr float kRainInterval = 120;       // a shower every 2 real seconds
constexpr float kPlantingInterval = 240;   // a seed every 4 real seconds: five per migration
constexpr float kDroughtFade = 180;        // 3 real seconds in, 3 out
// An opacity from 0 to 1: about 56 on the 0 to 255 scale the veil colours use.
constexpr float kDroughtAlpha = 0.22f;
constexpr int kDrops = 140;
constexpr int kBirds = 7;
/// Above everything of the world (signs and coins included).
constexpr int kSkyLayer = kCoinLayer + 1;

// The image fills its parent, so it must not be a raycast target, or it would take the presses
// meant for what lies beneath it.
GameObject& veil(GameObject& canvas, const char* name, host::Color color) {
  GameObject& o = canvas.addChild(name);
  auto& image = o.addComponent<host::ImageWidget>();
  image.color = color;
  image.raycastTarget = false;
  o.rectLayout()->fillParent();
  return o;
}

// The drops are children of the visual, but the veil lives on a screen canvas elsewhere, so hiding
// the visual would not hide it; the curtain gets a ref and switches it itself.
GameObject& rainVisual(GameObject& farmRoot, const WorldPictures& pictures, GameObject& rainVeil) {
  GameObject& visual = farmRoot.addChild(names::kRainVisual);
  auto& curtain = visual.addComponent<RainCurtain>();
  const host::SpritePtr drop = pictures.sprite("gota_lluvia");
  for (int i = 0; i < kDrops; ++i) {
    auto& r = visual.addChild("Gota" + std::to_string(i)).addComponent<host::SpriteRenderer>(drop);
    r.sortingLayer = kSkyLayer;
    r.setAlpha(0.75f);
    curtain.drops.push_back(&r);
  }
  curtain.veil = rainVeil.ref();
  visual.setActive(false);
  return visual;
}

GameObject& migrationVisual(GameObject& farmRoot, const WorldPictures& pictures) {
  GameObject& visual = farmRoot.addChild(names::kMigrationVisual);
  auto& flock = visual.addComponent<BirdFlock>();
  flock.wingsUp = pictures.sprite("pajaro_0");
  flock.wingsDown = pictures.sprite("pajaro_1");
  for (int i = 0; i < kBirds; ++i) {
    auto& r = visual.addChild("Pajaro" + std::to_string(i)).addComponent<host::SpriteRenderer>(flock.wingsUp);
    r.sortingLayer = kSkyLayer;
    // BirdFlock places birds by list index: index 0 leads, 1 and 2 form the first pair behind it,
    // 5 and 6 the last.
    flock.birds.push_back(&r);
  }
  visual.setActive(false);
  return visual;
}

host::Template feathers(const WorldPictures& pictures) {
  const host::SpritePtr feather = pictures.sprite("pluma");
  return host::Template("Plumas", [feather](GameObject& root) {
    // FallingFeathers centres its spread on the second child, so three children drift left, down
    // the middle and right; another count would sit off centre.
    for (int i = 0; i < 3; ++i) {
      auto& r = root.addChild("Pluma" + std::to_string(i)).addComponent<host::SpriteRenderer>(feather);
      r.sortingLayer = kSignLayer;
      r.flipX = i == 2;
    }
    root.addComponent<FallingFeathers>();
  });
}

void banner(GameObject& hud, const UiBuilder& ui) {
  // Under the level pill, left of the clock.
  GameObject& pill = ui.group(hud, names::kWeatherBanner, Place{{1, 1}, {1, 1}, {-304, -72}, {440, 52}});
  ui.frame(pill, "ui_contador", 8).raycastTarget = false;
  // The three icons share one place and would overlap if shown together.
  const Place icon{{0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {48, 48}};
  host::ImageWidget& rain = ui.picture(pill, "IconoLluvia", "icono_lluvia", icon);
  host::ImageWidget& drought = ui.picture(pill, "IconoSequia", "icono_sequia", icon);
  host::ImageWidget& migration = ui.picture(pill, "IconoMigracion", "icono_migracion", icon);
  host::Label& text = ui.label(pill, names::kWeatherText, "", 19, Place{{0, 0}, {0, 0}, {62, 6}, {370, 44}},
                               host::TextAlign::Left, true);
  pill.setActive(false);
  // Moves the pill from the end of the HUD's children to the blocker's position, when there is a
  // blocker; otherwise it stays last.
  if (GameObject* blocker = hud.findChild(names::kHudBlocker)) pill.setSiblingIndex(blocker->siblingIndex());
  // Sits on the HUD, not on the pill, because the pill starts inactive and is switched from
  // outside.
  auto& follow = hud.addComponent<WeatherBanner>();
  follow.pill = pill.ref();
  follow.text = host::Handle<host::Label>(text);
  follow.rainIcon = rain.object().ref();
  follow.droughtIcon = drought.object().ref();
  follow.migrationIcon = migration.object().ref();
}

GameObject& eventObject(GameObject& events, const char* name, const UiBuilder& ui, const char* sound, bool loop) {
  GameObject& o = events.addChild(name);
  auto& s = o.addComponent<host::SoundSource>(ui.assets().sound(sound));
  // Activating the event object starts its sound; loop lets one, such as the rain, last as long as
  // the object is active.
  s.playOnShow = true;
  s.loop = loop;
  s.volume = 0.55f;
  return o;
}

}  // namespace

WeatherLayout buildWeather(host::Scene& scene, GameObject& farmRoot, GameObject& hud, const UiBuilder& ui,
                           const WorldPictures& pictures, TileMap_plant_controler& farm) {
  WeatherLayout w;
  // The veils: under the HUD (canvas order 0) and the screens.
  GameObject& veils = scene.createObject("VeloTiempo");
  veils.addComponent<host::Canvas>().sortingOrder = -5;
  // Fully transparent at first, so it can stay active; the rain veil below has a visible alpha of
  // 95 and has to be hidden.
  GameObject& droughtVeil = veil(veils, names::kDroughtVisual, {238, 122, 30, 0});
  GameObject& rainVeil = veil(veils, "VeloLluvia", {30, 48, 80, 95});
  rainVeil.setActive(false);

  host::Handle<TileMap_plant_controler> farmRef(farm);
  GameObject& events = farmRoot.addChild(names::kEvents);
  auto& scheduler = events.addComponent<RandomEvents>();
  scheduler.intervaloMin = kPauseMin;
  scheduler.intervaloMax = kPauseMax;

  GameObject& rainObject = eventObject(events, names::kRainEvent, ui, "lluvia", true);
  auto& rain = rainObject.addComponent<Lluvia>();
  rain.lluviaVisual = rainVisual(farmRoot, pictures, rainVeil).ref();
  rain.gestorParcelas = farmRef;
  rain.duracionEvento = kEventLength;
  rain.intervaloRiego = kRainInterval;

  GameObject& droughtObject = eventObject(events, names::kDroughtEvent, ui, "sequia", false);
  auto& drought = droughtObject.addComponent<Sequia>();
  drought.sequiaVisual = droughtVeil.ref();
  drought.duracionEvento = kEventLength;
  drought.fadeDuration = kDroughtFade;
  drought.targetAlpha = kDroughtAlpha;

  GameObject& migrationObject = eventObject(events, names::kMigrationEvent, ui, "migracion", false);
  auto& migration = migrationObject.addComponent<Migracion>();
  migration.migracionVisual = migrationVisual(farmRoot, pictures).ref();
  migration.gestorParcelas = farmRef;
  migration.duracionEvento = kEventLength;
  migration.intervaloPlantacion = kPlantingInterval;
  // Made once and copied into the callback, which runs long after this function has returned.
  const host::Template puff = feathers(pictures);
  migration.alPlantar = [farmRef, puff](const CellPos& cell) {
    TileMap_plant_controler* f = farmRef.get();
    const host::Tilemap* plants = f ? f->tilemap_plants.get() : nullptr;
    // Without a farm controller or a plant map the puff is skipped.
    if (!plants) return;
    f->scene().spawn(puff, plants->cellCenter(Celdas::AHost(cell)), 0, &plants->object());
  };

  // Events go inactive only after they are fully set up, and before the scheduler gets them, so
  // none starts out running.
  for (GameObject* o : {&rainObject, &droughtObject, &migrationObject}) {
    o->setActive(false);
    scheduler.eventos.push_back(o->ref());
  }
  banner(hud, ui);

  w.scheduler = &scheduler;
  w.rain = &rainObject;
  w.drought = &droughtObject;
  w.migration = &migrationObject;
  return w;
}

}  // namespace layout::farm
