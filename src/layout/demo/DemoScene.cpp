// The demo scene: a small showcase of the host, drawn with the farm's art. Every object a script
// or a test reaches is named; docs/layout.md ("Escena de demostración") lists them.
//
// World (y up, 1 unit = 32 art pixels; the camera shows 64 screen pixels per unit on a 720-pixel
// high screen, so the pixel art is doubled):
//   MapaDemo       a 5 x 5 isometric map at the origin, with an area over it (DemoCellPicker)
//   CultivosDemo   crops standing on the tilled cells; Tomate carries SenalDemo (DemoBlinker)
//   MonedaDemo     the spinning coin, at (9, 4.2)
//   ZonaDemo       a construction plot with an area at (9, 1.5) (DemoContactWatcher)
//   VisitanteDemo  a water drop with a round area swinging through the zone (DemoVisitor)
// Screen (InterfazDemo, 1280 x 720 reference): a bar with TituloDemo and TextoDemo at the top, a
// bar with CeldaDemo, ContactoDemo and FechaDemo at the bottom, BotonDemo in the bottom-right
// corner.
#include <fmt/format.h>

#include <string>
#include <utility>

#include "host/animation/Animator.h"
#include "host/animation/AnimatorController.h"
#include "host/areas/BoxArea.h"
#include "host/areas/CircleArea.h"
#include "host/audio/SoundSource.h"
#include "host/camera/Camera.h"
#include "host/core/Date.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/demo/DemoBlinker.h"
#include "layout/demo/DemoButtonCounter.h"
#include "layout/demo/DemoCellPicker.h"
#include "layout/demo/DemoContactWatcher.h"
#include "layout/demo/DemoVisitor.h"

namespace layout {
namespace {

using host::Color;
using host::GameObject;
using host::Vec2;
using host::Vec3;

constexpr int kMapSize = 5;
constexpr Color kBackground{46, 92, 84, 255};
constexpr Color kBar{24, 32, 26, 180};
constexpr Color kPaper{251, 241, 218, 255};
constexpr Color kOutline{43, 29, 20, 255};

struct Ground {
  const char* picture;
  const char* name;  // as the cell label says it
};
constexpr Ground kGrass{"suelo_hierba", "hierba"};
constexpr Ground kFlowers{"suelo_hierba_flores", "hierba con flores"};
constexpr Ground kTilled{"suelo_tierra", "tierra labrada"};
constexpr Ground kLocked{"suelo_bloqueado", "terreno bloqueado"};
constexpr Ground kBuilding{"suelo_obra", "terreno en obras"};

// Cell (x, y) of the map; x grows to the upper right, y to the upper left.
const Ground& groundAt(int x, int y) {
  if (x <= 1 && y <= 1) return kTilled;
  if (x == 4 && y >= 3) return kLocked;
  if (x <= 1 && y == 4) return kBuilding;
  if ((x == 3 && y == 1) || (x == 2 && y == 3) || (x == 4 && y == 0)) return kFlowers;
  return kGrass;
}

host::SpriteRenderer& picture(GameObject& o, const SceneAssets& assets, const char* name,
                              int order = 0) {
  auto& r = o.addComponent<host::SpriteRenderer>(assets.sprite(name));
  r.sortingOrder = order;
  return r;
}

host::Label& label(GameObject& parent, const char* name, std::string text, host::FontId font,
                   float size, host::TextAlign align) {
  GameObject& o = parent.addChild(name);
  auto& l = o.addComponent<host::Label>(std::move(text));
  l.font = font;
  l.fontSize = size;
  l.color = kPaper;
  l.align = align;
  return l;
}

host::GameObject& bar(GameObject& canvas, const char* name, float anchorY, float height) {
  GameObject& o = canvas.addChild(name);
  auto& image = o.addComponent<host::ImageWidget>();
  image.color = kBar;
  image.raycastTarget = false;  // decoration: touches pass through to the map
  auto& rect = *o.rectLayout();
  rect.setAnchors({0, anchorY}, {1, anchorY});
  rect.setPivot({0.5f, anchorY});
  rect.setAnchoredPosition({0, 0});
  rect.setSizeDelta({0, height});
  return o;
}

void buildMap(host::Scene& scene, const SceneAssets& assets, host::Label& cellLabel) {
  GameObject& selection = scene.createObject("SeleccionDemo");
  picture(selection, assets, "suelo_seleccion", -1);
  selection.setActive(false);

  GameObject& mapObject = scene.createObject("MapaDemo");
  auto& map = mapObject.addComponent<host::Tilemap>();
  map.sortingOrder = -1;  // the ground, and the selection just over it, under everything else
  demo::DemoCellPicker::TileNames names;
  for (const Ground* g : {&kGrass, &kFlowers, &kTilled, &kLocked, &kBuilding})
    names.emplace_back(assets.sprite(g->picture), g->name);
  for (int x = 0; x < kMapSize; ++x)
    for (int y = 0; y < kMapSize; ++y) map.setTile(host::Cell{x, y}, assets.sprite(groundAt(x, y).picture));
  // One box over the whole diamond of cells: x from -5 to 5, y from -0.5 to 4.5.
  auto& area = mapObject.addComponent<host::BoxArea>(2.0f * kMapSize, 1.0f * kMapSize);
  area.offset = {0, 0.5f * (kMapSize - 1)};
  // The selection shares the map's layer and order, so it is drawn after the tiles and before
  // the crops.
  mapObject.addComponent<demo::DemoCellPicker>(host::ObjectRef(selection),
                                               host::Handle<host::Label>(cellLabel), std::move(names));

  GameObject& crops = scene.createObject("CultivosDemo");
  struct Crop {
    const char* name;
    const char* picture;
    host::Cell cell;
  };
  const Crop kCrops[] = {{"Zanahoria", "zanahoria_4", {0, 0}},
                         {"Trigo", "trigo_3", {1, 0}},
                         {"Tomate", "tomate_4", {0, 1}},
                         {"Fresa", "fresa_2", {1, 1}}};
  for (const Crop& c : kCrops) {
    GameObject& crop = crops.addChild(c.name);
    crop.setLocalPosition(map.cellCenter(c.cell));
    picture(crop, assets, c.picture);
  }
  GameObject& tomato = *crops.findChild("Tomate");
  GameObject& sign = tomato.addChild("SenalDemo");
  picture(sign, assets, "senal_agua", 1);  // signs float over every crop
  tomato.addComponent<demo::DemoBlinker>(host::ObjectRef(sign), 1.5);
}

void buildCoin(host::Scene& scene, const SceneAssets& assets) {
  GameObject& coin = scene.createObject("MonedaDemo");
  coin.setPosition({9, 4.2f});
  picture(coin, assets, "moneda_0");
  auto controller = std::make_shared<host::AnimatorController>("MonedaDemo");
  controller->addState("gira", host::share(host::AnimationClip::spriteFrames(
                                   "gira", assets.frames("moneda"), 10, true)));
  auto& animator = coin.addComponent<host::Animator>(std::move(controller));
  animator.useRealTime = true;  // a coin spins at its own pace, whatever the game's time does
}

void buildContact(host::Scene& scene, const SceneAssets& assets, host::Label& contactLabel) {
  const Vec3 zoneAt{9, 1.5f};
  GameObject& zone = scene.createObject("ZonaDemo");
  zone.setPosition(zoneAt);
  picture(zone, assets, "suelo_obra", -1);
  zone.addComponent<host::BoxArea>(1.5f, 0.75f);
  zone.addComponent<demo::DemoContactWatcher>(host::Handle<host::Label>(contactLabel));

  GameObject& visitor = scene.createObject("VisitanteDemo");
  picture(visitor, assets, "icono_agua");
  visitor.addComponent<host::CircleArea>(0.4f);
  visitor.addComponent<demo::DemoVisitor>(zoneAt + Vec3{0, 0.25f}, 2.5f, 6.0f);
}

void buildScreen(host::Engine& engine, const SceneAssets& assets, host::Label*& cellLabel,
                 host::Label*& contactLabel) {
  host::Scene& scene = engine.scene();
  GameObject& ui = scene.createObject("InterfazDemo");
  ui.addComponent<host::Canvas>();

  GameObject& top = bar(ui, "BarraDemo", 1, 116);
  label(top, "TituloDemo", "Granja · pequeña escena de demostración", assets.boldFont, 40,
        host::TextAlign::Center)
      .rect()
      .place({0.5f, 1}, {0.5f, 1}, {0, -10}, {1240, 52});
  host::Label& text = label(top, "TextoDemo", demo::DemoButtonCounter::textFor(0), assets.font,
                            28, host::TextAlign::Center);
  text.rect().place({0.5f, 1}, {0.5f, 1}, {0, -66}, {1240, 40});

  GameObject& bottom = bar(ui, "PieDemo", 0, 110);
  host::Label& cell = label(bottom, "CeldaDemo", "Toca una casilla del mapa", assets.font, 26,
                            host::TextAlign::Left);
  cell.rect().place({0, 0}, {0, 0}, {24, 60}, {900, 36});
  host::Label& contact = label(bottom, "ContactoDemo", demo::DemoContactWatcher::textOutside(),
                               assets.font, 26, host::TextAlign::Left);
  contact.rect().place({0, 0}, {0, 0}, {24, 14}, {900, 36});
  // The calendar the game sees (--date changes it), as a Spanish reader writes a date.
  const host::Date today = engine.calendar().today();
  label(bottom, "FechaDemo", fmt::format("Hoy es {:02}/{:02}/{}", today.day, today.month, today.year),
        assets.font, 26, host::TextAlign::Right)
      .rect()
      .place({1, 0}, {1, 0}, {-240, 14}, {360, 36});

  // The button's picture is 48 x 24 art pixels, shown four times as large.
  GameObject& button = ui.addChild("BotonDemo");
  button.addComponent<host::ImageWidget>(assets.sprite("ui_boton"));
  button.rectLayout()->place({1, 0}, {1, 0}, {-24, 7}, {192, 96});
  button.addComponent<host::Button>();
  button.addComponent<host::SoundSource>();
  button.addComponent<demo::DemoButtonCounter>(host::Handle<host::Label>(text),
                                               assets.sound("click"));
  host::Label& caption = label(button, "TextoBotonDemo", "¡Púlsame!", assets.boldFont, 26,
                               host::TextAlign::Center);
  caption.color = kOutline;
  caption.rect().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 8}, {184, 56});  // on the face, above the lip

  cellLabel = &cell;
  contactLabel = &contact;
}

}  // namespace

void buildDemoScene(host::Engine& engine, const SceneAssets& assets) {
  host::Scene& scene = engine.scene();
  GameObject& cameraObject = scene.createObject("CamaraDemo");
  cameraObject.setPosition({2.5f, 2.5f});
  auto& camera = cameraObject.addComponent<host::Camera>(720.0f / 2 / 64);
  camera.background = kBackground;
  engine.setMainCamera(&camera);

  // The screen first: the world's components are handed its labels.
  host::Label* cellLabel = nullptr;
  host::Label* contactLabel = nullptr;
  buildScreen(engine, assets, cellLabel, contactLabel);
  buildMap(scene, assets, *cellLabel);
  buildCoin(scene, assets);
  buildContact(scene, assets, *contactLabel);
}

}  // namespace layout
