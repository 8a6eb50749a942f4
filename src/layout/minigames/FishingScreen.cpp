#include "layout/minigames/FishingScreen.h"

#include <memory>
#include <string>
#include <vector>

#include "host/areas/BoxArea.h"
#include "host/audio/SoundSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/WorldPictures.h"
#include "layout/kit/UiBuilder.h"
#include "layout/minigames/MinigameNames.h"
#include "layout/minigames/MinigameView.h"
#include "minigames/fishing/BarLogic.h"
#include "minigames/fishing/Fish.h"
#include "minigames/fishing/FishMovement.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/Hitbox.h"
#include "minigames/fishing/InputManager.h"
#include "minigames/fishing/ResultDisplay.h"
#include "minigames/fishing/beginButton.h"

namespace layout::minigames {
namespace {

using farm::Place;
using farm::UiBuilder;
using host::GameObject;
using host::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr float kLaneX = 3.0f;       // world units either side of the middle
// The zones' pictures are 2 x 0.5 world units, drawn half as wide again and twice as high, so
// a band is taller than a fish and easy to see on a phone.
constexpr float kZoneWidth = 3.0f;
constexpr float kZoneHeight = 1.0f;
constexpr float kFishSpeed = 4.0f;   // world units a second: 2.4 s from the bottom to the zones
constexpr int kZoneLayer = 5, kFishLayer = 6;
constexpr host::Color kWater{38, 96, 158, 255};

Hitbox& zone(GameObject& parent, const farm::WorldPictures& pictures, const std::string& name, Vec2 at,
             const char* picture, int score) {
  GameObject& o = parent.addChild(name);
  o.setLocalPosition({at.x, at.y, 0});
  auto& sprite = o.addComponent<host::SpriteRenderer>(pictures.sprite(picture));
  sprite.sortingLayer = kZoneLayer;
  o.setLocalScale({kZoneWidth / 2.0f, kZoneHeight / 0.5f});
  o.addComponent<host::BoxArea>(2.0f, 0.5f);  // the picture's size: the scale above applies to both
  Hitbox& h = o.addComponent<Hitbox>();
  h.scoreValue = score;
  return h;
}

// A catch text: it says how good the catch was and plays its sound when it appears. The
// template outlives the build, so it keeps its own copy of the builder (a few references to the
// game-long assets and renderer).
host::Template resultText(const UiBuilder& ui, const char* name, const char* text, host::Color color,
                          host::AudioClipRef sound) {
  return host::Template(name, [ui, text, color, sound](GameObject& root) {
    root.addComponent<host::RectLayout>().place(kCentre, kCentre, {0, 0}, {420, 70});
    ui.label(root, std::string("Texto") + root.name(), text, 46, Place{kCentre, kCentre, {0, 0}, {420, 70}},
             host::TextAlign::Center, false, color);
    auto& s = root.addComponent<host::SoundSource>(sound);
    s.playOnShow = true;
  });
}

GameObject& resultPanel(const UiBuilder& ui, GameObject& canvas, const char* name, const char* title,
                        const char* text, const char* button, std::function<void()> back, host::AudioClipRef sound) {
  // The title at the top, the text in its own room below it (three lines at the largest text
  // size), the button at the foot: none runs into the next at any size.
  GameObject& panel = ui.panel(canvas, name, farm::at(kCentre, {0, 0}, {560, 340}));
  ui.label(panel, std::string("Titulo") + name, title, 40, farm::at(kTop, {0, -46}, {500, 52}));
  ui.label(panel, std::string("Texto") + name, ui.wrap(text, 24, 480), 24, farm::at(kTop, {0, -132}, {500, 110}),
           host::TextAlign::Center, true);
  ui.textButton(panel, button, "Volver a la granja", Place{kBottom, kBottom, {0, 28}, {320, 64}}, std::move(back));
  auto& s = panel.addComponent<host::SoundSource>(sound);
  s.playOnShow = true;
  panel.setActive(false);
  return panel;
}

}  // namespace

FishingScreen buildFishingScreen(const MinigameContext& context) {
  const UiBuilder& ui = context.ui;
  const farm::WorldPictures& pictures = context.pictures;
  FishingScreen screen;
  GameObject& root = context.scene.createObject(names::kFishingRoot);
  screen.root = &root;
  addMinigameView(root, context, kFishingPlace, kWater);

  // The lanes, in the world.
  GameObject& round = root.addChild(names::kFishingRound);
  round.setPosition(kFishingPlace);
  GameObject& fish = round.addChild(names::kFishContainer);
  GameObject& zones = round.addChild(names::kFishingZones);
  // Per lane, from below: a good band, the perfect band, a good band. The perfect band is tried
  // first, so a fish that touches it counts as perfect.
  Hitbox& leftPerfect = zone(zones, pictures, "PerfectoIzq", {-kLaneX, 0}, "zona_perfecta", 15);
  Hitbox& leftLow = zone(zones, pictures, "BuenoIzqAbajo", {-kLaneX, -kZoneHeight}, "zona_buena", 10);
  Hitbox& leftHigh = zone(zones, pictures, "BuenoIzqArriba", {-kLaneX, kZoneHeight}, "zona_buena", 10);
  Hitbox& rightPerfect = zone(zones, pictures, "PerfectoDer", {kLaneX, 0}, "zona_perfecta", 15);
  Hitbox& rightLow = zone(zones, pictures, "BuenoDerAbajo", {kLaneX, -kZoneHeight}, "zona_buena", 10);
  Hitbox& rightHigh = zone(zones, pictures, "BuenoDerArriba", {kLaneX, kZoneHeight}, "zona_buena", 10);
  // Above the bands, across both lanes: the fish that got by cost 5 points.
  GameObject& missObject = zones.addChild("ZonaFallo");
  missObject.setLocalPosition({0, 3.0f, 0});
  missObject.addComponent<host::BoxArea>(4 * kLaneX, 0.5f);
  Hitbox& miss = missObject.addComponent<Hitbox>();
  miss.isSpecial = true;
  miss.scoreValue = -5;

  // The screen: start, progress, catch texts, results.
  GameObject& canvas = root.addChild("PantallaPesca");
  canvas.addComponent<host::Canvas>();
  GameObject& intro = ui.panel(canvas, names::kFishingIntro, farm::at(kCentre, {0, 0}, {640, 380}));
  ui.label(intro, "TituloPesca", "¡A pescar!", 42, farm::at(kTop, {0, -60}, {560, 56}));
  ui.label(intro, "InstruccionesPesca",
           ui.wrap("Toca la mitad izquierda o derecha de la pantalla (o las flechas) cuando un pez pase por "
                   "las franjas de su lado. La franja amarilla vale más. Consigue el 70 % de los puntos para "
                   "ganar una ficha de desbloqueo.",
                   22, 560, true),
           22, farm::at(kCentre, {0, 10}, {580, 160}), host::TextAlign::Center, true);
  host::Button& start = ui.textButton(intro, names::kFishingStart, "Empezar", Place{kBottom, kBottom, {0, 28}, {260, 64}}, {});

  GameObject& progress = ui.group(canvas, names::kFishingProgress, farm::at(kTop, {0, -50}, {520, 70}));
  GameObject& barFrame = progress.addChild("MarcoBarraPesca");
  barFrame.addComponent<host::ImageWidget>().color = {43, 29, 20, 200};
  barFrame.rectLayout()->place(kBottom, kBottom, {0, 0}, {500, 26});
  GameObject& barFill = barFrame.addChild("RellenoBarraPesca");
  auto& fill = barFill.addComponent<host::ImageWidget>();
  fill.fill = host::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.raycastTarget = false;
  barFill.rectLayout()->fillParent(3);
  host::Label& percent = ui.label(progress, names::kFishingPercent, "Porcentaje: 0,00%", 24,
                                  Place{kTop, kTop, {0, 0}, {500, 34}}, host::TextAlign::Center, false, UiBuilder::kPaper);
  auto& bar = progress.addComponent<BarLogic>();
  bar.Bar = host::Handle<host::ImageWidget>(fill);
  bar.Text = host::Handle<host::Label>(percent);

  GameObject& texts = ui.group(canvas, names::kFishingResults, farm::at(kCentre, {0, 150}, {420, 70}));
  auto& display = texts.addComponent<ResultDisplay>();
  display.textContainer = texts.ref();
  display.perfectoTextPrefab = resultText(ui, "Perfecto", "¡Perfecto!", {255, 233, 138, 255}, context.assets.sound("pesca_acierto"));
  display.bienTextPrefab = resultText(ui, "Bien", "¡Bien!", {200, 240, 122, 255}, context.assets.sound("pesca_acierto"));
  display.falloTextPrefab = resultText(ui, "Fallo", "¡Fallo!", {255, 122, 99, 255}, context.assets.sound("pesca_fallo"));
  miss.resultDisplay = host::Handle<ResultDisplay>(display);

  // The panels' buttons are made before the way back knows every object it resets.
  auto back = std::make_shared<std::function<void()>>();
  auto goBack = [back] { (*back)(); };
  GameObject& victory = resultPanel(ui, canvas, names::kFishingVictory, "¡Ganaste!",
                                    "Has ganado una ficha de desbloqueo: con ella abres un terreno nuevo.",
                                    names::kFishingVictoryBack, goBack, context.assets.sound("victoria"));
  GameObject& defeat = resultPanel(ui, canvas, names::kFishingDefeat, "Se escaparon...",
                                   "No llegaste al 70 % de los puntos. Vuelve cuando el barco esté listo otra vez.",
                                   names::kFishingDefeatBack, goBack, context.assets.sound("derrota"));
  // The way back leaves the screen as a new visit expects it: the start screen, nothing else.
  std::vector<host::ObjectRef> endOfVisit = {round.ref(), progress.ref(), texts.ref(), victory.ref(), defeat.ref()};
  *back = wayBackToFarm(context, root.ref(),
                        [endOfVisit, introRef = intro.ref(), roundRef = round.ref(), left = screen.OnRoundLeft] {
                          // A round begun and not yet decided is left unplayed: it counts as lost.
                          if (const GameObject* r = roundRef.get(); r && r->activeSelf())
                            if (const GameManager* m = r->getComponent<GameManager>(); m && !m->roundEnded)
                              left->invoke("FishingScreen.OnRoundLeft");
                          for (const host::ObjectRef& ref : endOfVisit)
                            if (GameObject* o = ref.get()) o->setActive(false);
                          if (GameObject* i = introRef.get()) i->setActive(true);
                        });
  screen.back = [back] { (*back)(); };
  ui.iconButton(canvas, names::kFishingBack, "icono_atras", Place{{0, 1}, {0, 1}, {16, -16}, {64, 64}}, screen.back);

  // The round itself: it starts each time "Empezar" shows it.
  auto& manager = round.addComponent<GameManager>();
  manager.fishContainer = fish.ref();
  manager.leftHitbox = leftPerfect.object().ref();
  manager.rightHitbox = rightPerfect.object().ref();
  manager.victoria = victory.ref();
  manager.derrota = defeat.ref();
  manager.progreso = progress.ref();
  manager.Hitboxes = zones.ref();
  manager.accuracy = texts.ref();
  const host::SpritePtr fishPicture = pictures.sprite("pez");
  manager.fishPrefab = host::Template("Pez", [fishPicture](GameObject& f) {
    auto& sprite = f.addComponent<host::SpriteRenderer>(fishPicture);
    sprite.sortingLayer = kFishLayer;
    f.addComponent<Fish>();
    f.addComponent<FishMovement>().speed = kFishSpeed;
    f.addComponent<host::BoxArea>(0.6f, 0.9f);
  });
  auto& input = round.addComponent<InputManager>();
  input.leftHitboxes = {leftPerfect, leftLow, leftHigh};
  input.rightHitboxes = {rightPerfect, rightLow, rightHigh};
  input.resultDisplay = host::Handle<ResultDisplay>(display);
  screen.manager = &manager;

  // The start screen shows the round and hides itself; the lanes and the bar wait until then.
  auto& begin = intro.addComponent<beginButton>();
  begin.objectToActivate = round.ref();
  begin.buttonToHide = intro.ref();
  host::Handle<beginButton> beginRef(begin);
  ui.onClick(start, [beginRef] {
    if (beginButton* b = beginRef.get()) b->OnButtonClick();
  });
  round.setActive(false);
  progress.setActive(false);
  root.setActive(false);
  return screen;
}

}  // namespace layout::minigames
