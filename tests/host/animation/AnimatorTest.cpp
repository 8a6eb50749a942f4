// Animation controllers: triggers and parameters move between states, clips end with an event
// that can remove the object, transform tracks move and fade it, and a coin can play at
// real-time speed on a fast game clock.
#include <gtest/gtest.h>

#include <cmath>

#include "host/animation/Animator.h"
#include "host/render/SpriteRenderer.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "support/EngineHarness.h"

namespace {

host::SpritePtr frame(const char* name) { return host::makeSprite(name, 1, {0, 0, 16, 16}, 16); }

// A coin: waits in "Idle" until "Iniciar", then plays one of two clips chosen by
// "AnimacionSelector"; each clip is one second long and does not loop.
host::ControllerPtr coinController() {
  auto c = std::make_shared<host::AnimatorController>("Moneda");
  c->addParameter("Iniciar", host::ParameterType::Trigger)
      .addParameter("AnimacionSelector", host::ParameterType::Int)
      .addState("Idle", host::share(host::AnimationClip::spriteFrames("idle", {frame("idle")}, 1, true)))
      .addState("Salto0", host::share(host::AnimationClip::spriteFrames("s0", {frame("a"), frame("b")}, 2, false)))
      .addState("Salto1", host::share(host::AnimationClip::spriteFrames("s1", {frame("c"), frame("d")}, 2, false)));
  c->addTransition({"Idle", "Salto0", {{"Iniciar"}, {"AnimacionSelector", host::ConditionKind::Equals, 0}}, false});
  c->addTransition({"Idle", "Salto1", {{"Iniciar"}, {"AnimacionSelector", host::ConditionKind::Equals, 1}}, false});
  return c;
}

class Animation : public ::testing::Test {
 protected:
  Animation() {
    coin = &h.scene().createObject("Moneda");
    picture = &coin->addComponent<host::SpriteRenderer>();
    anim = &coin->addComponent<host::Animator>(coinController());
  }
  const std::string& shown() const { return picture->sprite->name; }
  testing_support::EngineHarness h;
  host::GameObject* coin;
  host::SpriteRenderer* picture;
  host::Animator* anim;
};

TEST_F(Animation, ATriggerAndAnIntegerPickTheStateAndTheTriggerIsUsedUp) {
  h.frames(1);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_EQ(shown(), "idle");
  anim->setInteger("AnimacionSelector", 1);
  h.frames(3);
  EXPECT_EQ(anim->currentState(), "Idle");  // no trigger yet
  anim->setTrigger("Iniciar");
  h.frames(1);
  EXPECT_EQ(anim->currentState(), "Salto1");
  EXPECT_EQ(shown(), "c");
  EXPECT_FALSE(anim->getBool("Iniciar"));
}

TEST_F(Animation, AnUnknownParameterIsAWarningNotACrash) {
  host::LogCapture log;
  anim->setTrigger("NOHAY");
  anim->play("Nadie");
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Warning, "Animator setTrigger: no parameter 'NOHAY'"));
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Warning, "Animator play: no state 'Nadie'"));
}

TEST_F(Animation, TheEndOfAClipCanRemoveTheObject) {
  int ends = 0;
  anim->onClipEnd.add([&](const std::string& state) {
    ++ends;
    EXPECT_EQ(state, "Salto0");
    h.scene().destroy(*coin);
  });
  const host::ObjectRef ref(coin);
  h.frames(1);
  anim->setTrigger("Iniciar");
  h.frames(30);  // half a second: the second frame of the clip
  EXPECT_EQ(shown(), "b");
  EXPECT_TRUE(ref.alive());
  h.frames(31);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ref.alive());
}

TEST_F(Animation, SpeedOneOverTheScalePlaysAtRealTimeAndScaleZeroHoldsStill) {
  host::Time::setScale(60);
  h.frames(1);
  anim->speed = 1.0f / 60;  // how the farm plays its coin
  anim->play("Salto0");
  h.frames(30);
  EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-3f);
  host::Time::setScale(0);
  anim->speed = 1.0f / host::Time::scale();  // infinite: must not turn the time into NaN
  h.frames(5);
  EXPECT_NEAR(anim->stateTime(), 0.5f, 1e-3f);
  anim->speed = 1;
  anim->useRealTime = true;  // the same effect without the arithmetic
  h.frames(30);
  EXPECT_EQ(anim->currentState(), "Salto0");
  EXPECT_NEAR(anim->stateTime(), 1.0f, 1e-3f);
}

TEST_F(Animation, AFloatingLabelRisesFadesAndFiresItsEvents) {
  auto& label = h.scene().createObject("Sumar");
  label.setPosition({2, 3, 0});
  auto clip = host::AnimationClip::riseAndFade("sube", 1.0f, 1.0f);
  clip.events.push_back({0.0f, "Empieza"});
  clip.events.push_back({1.0f, "Desaparecer"});
  auto ctrl = std::make_shared<host::AnimatorController>("Etiqueta");
  ctrl->addState("Sube", host::share(clip));
  auto& a = label.addComponent<host::Animator>(ctrl);
  std::vector<std::string> events;
  a.onEvent.add([&](const std::string& e) { events.push_back(e); });
  h.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"Empieza"}));
  h.frames(29);  // 0.5 s in
  EXPECT_NEAR(label.position().y, 3.5f, 0.02f);
  EXPECT_NEAR(label.animationAlpha(), 1.0f, 0.01f);
  h.frames(45);
  EXPECT_NEAR(label.position().y, 4.0f, 1e-4f);
  EXPECT_EQ(label.animationAlpha(), 0.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"Empieza", "Desaparecer"}));
  EXPECT_EQ(label.localPosition(), (host::Vec3{2, 3, 0}));  // the base place is untouched
}

TEST_F(Animation, ExchangingTheControllerRestartsInItsDefaultState) {
  h.frames(1);
  anim->setInteger("AnimacionSelector", 1);
  auto walk = std::make_shared<host::AnimatorController>("Gallina");
  walk->addState("Walk_Down_Left", host::share(host::AnimationClip::spriteFrames("dl", {frame("dl")}, 1, false)))
      .addState("Walk_Up_Right", host::share(host::AnimationClip::spriteFrames("ur", {frame("ur0"), frame("ur1")}, 2, false)))
      .setDefaultState("Walk_Up_Right");
  anim->setController(walk);
  EXPECT_EQ(anim->currentState(), "Walk_Up_Right");
  EXPECT_EQ(anim->getInteger("AnimacionSelector"), 0);
  anim->play("Walk_Up_Right", 1.0f);  // its last pose
  EXPECT_EQ(shown(), "ur1");
}

}  // namespace
