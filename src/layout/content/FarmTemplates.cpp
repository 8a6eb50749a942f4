#include "layout/content/FarmTemplates.h"

#include <string>
#include <utility>
#include <vector>

#include "farm/AvisoMarchitar.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/Scenes.h"
#include "layout/content/WorldPictures.h"
#include "layout/kit/NineSliceImage.h"
#include "progression/AnimSumOro.h"
#include "progression/MonedaController.h"

namespace layout::farm {
namespace {

using host::AnimationClip;
using host::TransformKey;

// A sign: the root is where the farm controller put it (one unit above the plot's centre); the
// picture hangs lower, its tail 0.75 units above the plot's centre, pointing into the plant. One
// unit high, the signs of neighbouring plots then stack without covering each other. It bobs in
// real time (the farm's game time runs 60 times faster). The picture hangs from a holder at its
// tail, so when the water sign swells in a crop's last seconds (AvisoMarchitar) it grows up and
// out of the plant instead of sliding over it.
host::Template signTemplate(const char* name, host::SpritePtr picture, bool warnsOfWithering) {
  auto bob = std::make_shared<host::AnimatorController>(std::string(name) + "Vaiven");
  AnimationClip clip;
  clip.name = "Vaiven";
  clip.loop = true;
  clip.keys = {TransformKey{0, {0, 0}}, TransformKey{0.6f, {0, 0.12f}}, TransformKey{1.2f, {0, 0}}};
  bob->addState("Vaiven", host::share(std::move(clip)));
  host::ControllerPtr controller = bob;
  return host::Template(name, [picture, controller, warnsOfWithering](host::GameObject& root) {
    root.setTag("Señal");
    host::GameObject& holder = root.addChild("Pulso");
    holder.setLocalPosition({0, -0.25f});  // the tail
    if (warnsOfWithering) holder.addComponent<AvisoMarchitar>();
    host::GameObject& drawing = holder.addChild("Dibujo");
    drawing.setLocalPosition({0, -1.25f});  // the art's pivot lies 1.25 units below the bubble
    auto& r = drawing.addComponent<host::SpriteRenderer>(picture);
    r.sortingLayer = kSignLayer;
    drawing.addComponent<host::Animator>(controller).useRealTime = true;
  });
}

host::Template effectTemplate(const char* name, std::vector<host::SpritePtr> frames) {
  auto sparkle = std::make_shared<host::AnimatorController>(std::string(name) + "Brillo");
  sparkle->addState("Brillo", host::share(AnimationClip::spriteFrames("Brillo", frames, 6, true)));
  host::ControllerPtr controller = sparkle;
  host::SpritePtr first = frames.empty() ? nullptr : frames.front();
  return host::Template(name, [first, controller](host::GameObject& root) {
    root.setTag("Particula");
    auto& r = root.addComponent<host::SpriteRenderer>(first);
    r.sortingLayer = kCropLayer;
    r.sortingOrder = 1;  // over the crop of its own plot
    root.addComponent<host::Animator>(controller).useRealTime = true;
  });
}

// One hop of the coin: it spins through its frames while the track moves it, then asks to be
// removed. Times are real seconds (the farm plays the coin at 1 / time scale).
AnimationClip coinHop(std::string name, const std::vector<host::SpritePtr>& spin, std::vector<TransformKey> keys) {
  AnimationClip clip;
  clip.name = std::move(name);
  clip.frameRate = 14;
  const float length = keys.back().time;
  while (!spin.empty() && clip.frames.size() < static_cast<std::size_t>(length * clip.frameRate) + 1)
    clip.frames.insert(clip.frames.end(), spin.begin(), spin.end());
  clip.keys = std::move(keys);
  clip.events.push_back(host::ClipEvent{length, "DesaparecerMoneda"});
  return clip;
}

// A floating label: a pill with the amount, rising and fading.
host::Template labelTemplate(const char* name, host::SpritePtr pill, host::Color pillTint, host::Color ink,
                             host::FontId font, host::ControllerPtr controller) {
  return host::Template(name, [=](host::GameObject& root) {
    auto& image = root.addComponent<NineSliceImage>(pill, 8, 2.0f);
    image.color = pillTint;
    image.raycastTarget = false;  // a label never takes a tap meant for the map
    root.rectLayout()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {132, 40});
    host::GameObject& text = root.addChild("Texto");
    auto& label = text.addComponent<host::Label>();
    label.font = font;
    label.fontSize = 26;
    label.color = ink;
    text.rectLayout()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 2}, {128, 36});
    // Real time: at the farm's scale a game-time clip would be over in a frame.
    root.addComponent<host::Animator>(controller).useRealTime = true;
    root.addComponent<AnimSumOro>();  // removes the copy at the clip's "Desaparecer" event
  });
}

}  // namespace

host::ControllerPtr makeCoinController(const WorldPictures& world) {
  auto coin = std::make_shared<host::AnimatorController>("Moneda");
  // -1 until the farm picks a hop, so no hop starts before it did.
  coin->addParameter("AnimacionSelector", host::ParameterType::Int, -1);
  coin->addParameter("Iniciar", host::ParameterType::Trigger);
  AnimationClip wait;
  wait.name = "Espera";
  wait.events.push_back(host::ClipEvent{0, "IniciarAnimacion"});  // MonedaController sets "Iniciar"
  coin->addState("Espera", host::share(std::move(wait)));

  const std::vector<host::SpritePtr> spin = world.frames("moneda");
  const std::vector<std::vector<TransformKey>> hops = {
      // straight up, a little bounce, then up and away
      {{0, {0, 0}}, {0.3f, {0, 0.9f}}, {0.55f, {0, 0.6f}}, {0.8f, {0, 0.8f}}, {1.1f, {0, 1.8f}, {1, 1}, 0}},
      // a hop to the left
      {{0, {0, 0}}, {0.35f, {-0.5f, 1.0f}}, {0.6f, {-0.8f, 0.5f}}, {1.1f, {-0.9f, 1.6f}, {1, 1}, 0}},
      // a hop to the right
      {{0, {0, 0}}, {0.35f, {0.5f, 1.0f}}, {0.6f, {0.8f, 0.5f}}, {1.1f, {0.9f, 1.6f}, {1, 1}, 0}},
      // a pop: it swells, then shrinks away
      {{0, {0, 0}, {0.6f, 0.6f}}, {0.25f, {0, 0.6f}, {1.5f, 1.5f}}, {0.7f, {0, 0.9f}, {1.2f, 1.2f}},
       {1.1f, {0, 1.4f}, {0.2f, 0.2f}, 0}},
  };
  for (int i = 0; i < 4; ++i) {
    const std::string state = "Salto" + std::to_string(i);
    coin->addState(state, host::share(coinHop(state, spin, hops[static_cast<std::size_t>(i)])));
    coin->addTransition(host::AnimatorTransition{
        "Espera",
        state,
        {{"Iniciar", host::ConditionKind::Trigger, 0}, {"AnimacionSelector", host::ConditionKind::Equals, i}},
        false});
  }
  return coin;
}

FarmTemplates makeFarmTemplates(const SceneAssets& assets, const WorldPictures& world) {
  FarmTemplates t;
  t.waterSign = signTemplate(kWaterSignName, world.sprite("senal_agua"), true);
  t.harvestSign = signTemplate(kHarvestSignName, world.sprite("senal_cosecha"), false);
  t.witheredSign = signTemplate(kWitheredSignName, world.sprite("senal_marchito"), false);
  t.fertilizer1 = effectTemplate("Fertilizante1", world.frames("fertilizante1"));
  t.fertilizer2 = effectTemplate("Fertilizante2", world.frames("fertilizante2"));

  const host::ControllerPtr coinController = makeCoinController(world);
  const host::SpritePtr coinPicture = world.sprite("moneda_0");
  const host::AudioClipRef harvestSound = assets.sound("cosecha");
  t.coin = host::Template("Moneda", [=](host::GameObject& root) {
    auto& r = root.addComponent<host::SpriteRenderer>(coinPicture);
    r.sortingLayer = kCoinLayer;
    root.addComponent<host::Animator>(coinController);
    root.addComponent<MonedaController>();
    auto& sound = root.addComponent<host::SoundSource>(harvestSound);
    sound.volume = 0.7f;
    sound.playOnShow = true;
  });

  auto floating = std::make_shared<host::AnimatorController>("Etiqueta");
  AnimationClip rise = AnimationClip::riseAndFade("Flotar", 30, 1.3f);
  rise.keys[1].alpha = 1;  // fully readable for the first half
  rise.events.push_back(host::ClipEvent{1.3f, "Desaparecer"});
  floating->addState("Flotar", host::share(std::move(rise)));
  const host::SpritePtr pill = assets.sprite("ui_contador");
  t.gainLabel = labelTemplate("EtiquetaSuma", pill, {214, 247, 190, 235}, {31, 90, 44, 255}, assets.boldFont, floating);
  t.lossLabel = labelTemplate("EtiquetaResta", pill, {255, 214, 204, 235}, {149, 30, 39, 255}, assets.boldFont, floating);

  auto shake = std::make_shared<host::AnimatorController>("ContadorTiembla");
  shake->addParameter("NOHAY", host::ParameterType::Trigger);
  shake->addState("Quieto", host::share(AnimationClip{}));
  AnimationClip tremble;
  tremble.name = "Temblar";
  // A shake with a small swell, so it shows even out of the corner of an eye.
  tremble.keys = {{0, {0, 0}, {1.08f, 1.08f}},     {0.05f, {-9, 0}, {1.08f, 1.08f}}, {0.11f, {9, 0}, {1.06f, 1.06f}},
                  {0.17f, {-7, 0}, {1.04f, 1.04f}}, {0.23f, {7, 0}, {1.02f, 1.02f}}, {0.3f, {-4, 0}},
                  {0.36f, {3, 0}},                  {0.42f, {0, 0}}};
  tremble.events.push_back(host::ClipEvent{0, kRefusalEvent});
  shake->addState("Temblar", host::share(std::move(tremble)));
  shake->addTransition(host::AnimatorTransition{"", "Temblar", {{"NOHAY", host::ConditionKind::Trigger, 0}}, false});
  shake->addTransition(host::AnimatorTransition{"Temblar", "Quieto", {}, true});
  t.counterShake = shake;
  return t;
}

}  // namespace layout::farm
