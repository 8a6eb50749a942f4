#include "layout/minigames/MineScreen.h"

#include "host/areas/BoxArea.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/kit/UiBuilder.h"
#include "layout/minigames/MineLevels.h"
#include "layout/minigames/MineShootKey.h"
#include "layout/minigames/MinigameNames.h"
#include "layout/minigames/MinigameView.h"
#include "layout/minigames/RemoveAfter.h"
#include "minigames/mine/ElegidorNivel.h"
#include "minigames/mine/GanchoMov.h"
#include "minigames/mine/ScoreMinaManager.h"
#include "minigames/mine/Temporizador.h"
#include "minigames/mine/TextoScore.h"

namespace layout::minigames {
namespace {

using farm::Place;
using farm::UiBuilder;
using host::GameObject;
using host::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr Vec2 kHookStart{0, 230};
constexpr host::Color kEarth{93, 56, 32, 255}, kGrass{79, 174, 69, 255};

// The mine's own tuning (content): the hook sweeps 72 degrees a real second at the farm's time
// scale, and reaches the bottom and the sides of the panel.
constexpr float kRotationSpeed = 1.2f;
constexpr float kReachX = 600, kReachY = 480;

}  // namespace

MineScreen buildMineScreen(const MinigameContext& context) {
  const UiBuilder& ui = context.ui;
  const SceneAssets& assets = context.assets;
  MineScreen screen;
  GameObject& root = context.scene.createObject(names::kMineRoot);
  screen.root = &root;
  // The hook, the rope and the gold are placed in canvas units from its centre: the level keeps
  // its shape at every text size (its texts are 24 units and more, readable at the plain scale).
  root.addComponent<host::Canvas>().setFollowsTextSize(false);
  addMinigameView(root, context, {0, -400, 0}, kEarth);  // nothing of the farm's world there

  GameObject& ground = root.addChild("FondoMina");
  ground.addComponent<host::ImageWidget>().color = kEarth;
  ground.rectLayout()->fillParent();
  GameObject& grass = root.addChild("HierbaMina");
  grass.addComponent<host::ImageWidget>().color = kGrass;
  grass.rectLayout()->place(kTop, kTop, {0, 0}, {4000, 70});

  // The level screen: levels are placed on it, and it is hidden when a level ends.
  GameObject& level = root.addChild(names::kMineLevel);
  level.addComponent<host::RectLayout>().fillParent();
  // A picture, not a plain colour: the rope turns with the hook, and only pictures are drawn
  // turned.
  GameObject& rope = ui.picture(level, names::kMineRope, "cuerda", Place{kCentre, {0.5f, 1.0f}, kHookStart, {6, 0}}).object();
  host::ImageWidget& hookPicture = ui.picture(level, names::kMineHook, "gancho", farm::at(kCentre, kHookStart, {40, 48}));
  GameObject& hookObject = hookPicture.object();
  hookObject.addComponent<host::BoxArea>(30.0f, 30.0f);
  auto& hook = hookObject.addComponent<GanchoMov>();
  hook.rope = rope.ref();
  hook.rotationSpeed = kRotationSpeed;
  hook.maxXDistance = kReachX;
  hook.maxYDistance = kReachY;
  hook.goldSound = assets.sound("oro");
  hook.goldReturningSound = assets.sound("oro_sube");
  hook.tntReturningSound = assets.sound("tnt_sube");
  hook.explosionSound = assets.sound("explosion");
  hook.explosionPrefab = host::Template("Explosion", [ui](GameObject& boom) {
    boom.addComponent<host::RectLayout>().place(kCentre, kCentre, {0, 0}, {96, 96});
    ui.picture(boom, "ImagenExplosion", "explosion", Place{kCentre, kCentre, {0, 0}, {96, 96}});
    boom.addComponent<RemoveAfter>(0.6);
  });
  screen.hook = &hook;

  host::Label& timeText = ui.label(level, names::kMineTimer, "01:00", 34, farm::at(kTop, {0, -36}, {200, 48}),
                                   host::TextAlign::Center, false, UiBuilder::kPaper);
  auto& timer = timeText.object().addComponent<Temporizador>();
  timer.objectToDeactivate = level.ref();

  host::Handle<GanchoMov> hookRef(hook);
  ui.textButton(level, names::kMineShoot, "¡Lanzar!", Place{kBottom, kBottom, {0, 20}, {240, 72}}, [hookRef] {
    if (GanchoMov* h = hookRef.get()) h->Extender();
  }, 30);

  // Above the level: the running score and the way out, which pays what was brought up.
  host::Label& scoreText = ui.label(root, names::kMineScore, "Monedas: 0", 30, Place{{0, 1}, {0, 1}, {24, -18}, {360, 44}},
                                    host::TextAlign::Left, false, UiBuilder::kPaper);
  scoreText.object().addComponent<TextoScore>();
  auto& score = root.addComponent<ScoreMinaManager>();
  screen.score = &score;
  host::Handle<ScoreMinaManager> scoreRef(score);
  auto& chooser = root.addComponent<ElegidorNivel>();
  MineLevels levels = makeMineLevels(ui);
  chooser.objectPrefabs = std::move(levels.templates);
  chooser.timers = std::move(levels.timers);
  chooser.panel = level.ref();
  chooser.temportizador = host::Handle<Temporizador>(timer);
  timer.lvl = host::Handle<ElegidorNivel>(chooser);
  screen.chooser = &chooser;
  host::Handle<ElegidorNivel> chooserRef(chooser);
  screen.back = wayBackToFarm(context, root.ref(), [scoreRef, chooserRef] {
    ScoreMinaManager* s = scoreRef.get();
    if (!s) return;
    const int paidBefore = s->uploaded();
    s->UploadScore();
    // A level whose gold was paid counts as played: it ends, and its end starts the mine's wait
    // (OnLevelEnd), so the same gold cannot be brought up again, neither now nor after a
    // restart. Leaving with nothing to pay keeps the level for the next visit.
    if (s->uploaded() > paidBefore)
      if (ElegidorNivel* c = chooserRef.get()) c->destroylvl();
  });
  ui.textButton(root, names::kMineCashIn, "Cobrar y volver", Place{{1, 1}, {1, 1}, {-20, -12}, {300, 60}}, screen.back,
                24);

  GameObject& end = ui.panel(root, names::kMineEnd, farm::at(kCentre, {0, 0}, {560, 240}));
  ui.label(end, "TituloFinMina", "¡Nivel terminado!", 38, farm::at(kTop, {0, -56}, {500, 52}));
  ui.label(end, "TextoFinMina",
           ui.wrap("Pulsa «Cobrar y volver» para llevarte las monedas a la granja.", 24, 480, true), 24,
           farm::at(kCentre, {0, -30}, {500, 90}), host::TextAlign::Center, true);
  end.setActive(false);

  auto& keys = root.addComponent<MineShootKey>();
  keys.hook = hookRef;
  keys.level = level.ref();
  keys.endNotice = end.ref();

  root.setActive(false);
  return screen;
}

}  // namespace layout::minigames
