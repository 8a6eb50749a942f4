// The coin counter, the floating gain and loss labels, the counter's shake, the dropped coin
// and the coin button.
#include <gtest/gtest.h>

#include <ostream>

#include "support/game/GameSceneTest.h"
#include "host/animation/AnimationClip.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"
#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "progression/AnimSumOro.h"
#include "progression/MonedaController.h"
#include "progression/MonedasLogica.h"
#include "progression/Sumarmonedas.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"

namespace game_test {
namespace {

// Runs the coin widgets in a small scene and reads back what the player would see and hear. Saves
// go to the shared player repository, whose notification rewrites the counter's text. AnimSumOro
// copies a label template under one parent object for each gain or loss, and the copy's own
// animation event removes it again. A refusal instead sets off the counter's shake and calls its
// listeners. Most tests run one frame first, because the components find their labels and
// animators only when they become active.
PlayerEntityRepository& players() { return PlayerEntityRepository::Instance(); }

// The event sits at 0.5 s, the same time as the length given to the clip, so a label asks for its
// own removal only when its rise is over.
host::ControllerPtr labelController() {
  auto c = std::make_shared<host::AnimatorController>("Etiqueta");
  host::AnimationClip rise = host::AnimationClip::riseAndFade("Subir", 40, 0.5f);
  rise.events.push_back(host::ClipEvent{0.5f, "Desaparecer"});
  c->addState("Subir", host::share(std::move(rise)));
  return c;
}

// Quieto goes to Temblar on the NOHAY trigger. The way back has no condition and waits for the
// clip to end, so the counter is ready to shake again without any further call.
host::ControllerPtr counterController() {
  auto c = std::make_shared<host::AnimatorController>("Contador");
  c->addState("Quieto", host::share(host::AnimationClip{}));
  c->addState("Temblar", host::share(host::AnimationClip::riseAndFade("Temblar", 2, 0.2f)));
  c->addParameter("NOHAY", host::ParameterType::Trigger);
  c->addTransition(host::AnimatorTransition{"Quieto", "Temblar", {{"NOHAY", host::ConditionKind::Trigger, 0}}, false});
  c->addTransition(host::AnimatorTransition{"Temblar", "Quieto", {}, true});
  return c;
}

class CoinsAndLabelsTest : public GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // The time scale is static, so it is set here and not taken from whatever ran before.
    host::Time::setScale(1);
    host::GameObject& canvas = scene().createObject("HUD");
    canvas.addComponent<host::Canvas>();
    host::GameObject& counter = canvas.addChild("ContadorOro");
    counterLabel_ = &counter.addComponent<host::Label>();
    counter_ = &counter.addComponent<MonedasLogica>();
    counter.addComponent<host::Animator>(counterController());
    anim_ = &counter.addComponent<AnimSumOro>();
    host::ControllerPtr controller = labelController();
    // The controller is captured by value at both levels, because the templates build their copies
    // long after SetUp has returned.
    auto label = [controller](const char* name) {
      return host::Template(name, [controller](host::GameObject& root) {
        root.addChild("Texto").addComponent<host::Label>();
        root.addComponent<host::Animator>(controller).useRealTime = true;
        // Each copy carries its own AnimSumOro beside its Animator; that component receives the
        // clip's Desaparecer event and removes the copy, not the counter.
        root.addComponent<AnimSumOro>();
      });
    };
    anim_->Sumar = label("Suma");
    anim_->Restar = label("Resta");
    labels_ = &canvas.addChild("Etiquetas");
    anim_->parentTransform = labels_->ref();
    // The samples are all zero, so the clip is silent. Its name is what counts, since sounds()
    // reads it back from the mixer. Capturing by reference is fine here because the lambda is used
    // only inside SetUp.
    auto sound = [&](const std::string& name) {
      host::PcmClip pcm;
      pcm.name = name;
      pcm.samples.assign(441, 0);
      return host::Handle<host::SoundSource>(
          counter.addChild(name).addComponent<host::SoundSource>(engine().audio().loadClip(pcm)));
    };
    anim_->audioSourceOro = sound("oro");
    anim_->audioSourceAgua = sound("agua");
    anim_->audioSourceAguaRec = sound("aguaRecogida");
  }

  // Destruction takes effect later than the request, so children already on their way out are
  // skipped. A copy without any Label is reported as "<sin texto>", which tells it apart from a
  // label with empty text.
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < labels_->childCount(); ++i) {
      const host::GameObject& c = labels_->child(i);
      if (c.isDestroying()) continue;
      const host::Label* l = c.getComponentInChildren<host::Label>(true);
      out.push_back(l ? l->text() : "<sin texto>");
    }
    return out;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& p : platform_.mixer().plays()) out.push_back(p.clip);
    return out;
  }

  host::Label* counterLabel_ = nullptr;
  MonedasLogica* counter_ = nullptr;
  AnimSumOro* anim_ = nullptr;
  host::GameObject* labels_ = nullptr;
};

// No frame runs between a save and its check, so the text must change inside the notification
// itself. The minus sign follows the currency sign: -20 reads "$-20".
TEST_F(CoinsAndLabelsTest, TheCounterShowsTheCoinsAndFollowsEverySaveEvenBelowZero) {
  frames(1);
  EXPECT_EQ(counterLabel_->text(), "$500");
  players().SavePlayerCoins(750, 1);
  EXPECT_EQ(counterLabel_->text(), "$750");
  players().SavePlayerCoins(-20, 1);
  EXPECT_EQ(counterLabel_->text(), "$-20");
  EXPECT_EQ(counter_->money, -20);
}

// The order matters: start() subscribes the counter but no frame has made it active, so it has no
// label to write to. The value must be kept without touching the missing label.
TEST_F(CoinsAndLabelsTest, ANotificationBeforeTheCounterFoundItsLabelOnlyKeepsTheValue) {
  (void)players().GetOrCreatePlayer();
  engine().start();  // created and subscribed, not yet active
  players().SavePlayerCoins(42, 1);
  EXPECT_EQ(counter_->money, 42);
  EXPECT_EQ(counterLabel_->text(), "");
}

TEST_F(CoinsAndLabelsTest, TheCounterStopsListeningWhenDestroyed) {
  frames(1);
  EXPECT_EQ(players().OnMonedasChanged.size(), 1u);
  // Destroying is deferred, so a frame has to pass before the listener count can drop from 1 to 0.
  // A listener left behind would be called on a dead component at the next save.
  scene().destroy(counter_->object());
  frames(1);
  EXPECT_EQ(players().OnMonedasChanged.size(), 0u);
}

enum class Operation { SumarO, RestarO, SumarA, RestarA };

// Turns a table value into the member call, so that one test body can serve all four operations.
void RunOperation(AnimSumOro& anim, Operation op, std::int32_t amount) {
  switch (op) {
    case Operation::SumarO: anim.animacionSumarO(amount); break;
    case Operation::RestarO: anim.animacionRestarO(amount); break;
    case Operation::SumarA: anim.animacionSumarA(amount); break;
    case Operation::RestarA: anim.animacionRestarA(amount); break;
  }
}

// One row of the table. The template's name is checked as well as the text, because it shows which
// of the two templates was copied.
struct LabelCase {
  const char* name;
  Operation operation;
  std::int32_t amount;
  const char* text;
  const char* templateName;
  const char* sound;  // nullptr: none
};

// GoogleTest finds this by its name and argument type, and prints the row's name in failure
// messages in place of its raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the test base, so only the parameter interface is added;
// TestWithParam would bring in a second base.
class FloatingLabelTest : public CoinsAndLabelsTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(FloatingLabelTest, EachGainOrLossFloatsItsTextWithItsSound) {
  const LabelCase& c = GetParam();
  frames(1);
  RunOperation(*anim_, c.operation, c.amount);
  EXPECT_EQ(labels(), std::vector<std::string>{c.text});
  EXPECT_EQ(labels_->child(0).name(), c.templateName);
  if (c.sound)
    EXPECT_EQ(sounds(), std::vector<std::string>{c.sound});
  else
    EXPECT_TRUE(sounds().empty());
}

// The O operations write "$" and the A operations do not, though both pairs share the templates
// Suma and Resta. Spending gold is the one silent case. The plus sign comes from the operation and
// not from the amount, so -3 gives "+ $-3".
INSTANTIATE_TEST_SUITE_P(
    Operaciones, FloatingLabelTest,
    ::testing::Values(LabelCase{"sumarOro", Operation::SumarO, 60, "+ $60", "Suma", "oro"},
                      LabelCase{"restarOro", Operation::RestarO, 200, "- $200", "Resta", nullptr},
                      LabelCase{"sumarAgua", Operation::SumarA, 40, "+ 40", "Suma", "aguaRecogida"},
                      LabelCase{"restarAgua", Operation::RestarA, 5, "- 5", "Resta", "agua"},
                      LabelCase{"negativo", Operation::SumarO, -3, "+ $-3", "Suma", "oro"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoinsAndLabelsTest, LabelsLiveSideBySideAndEachRemovesItselfAtTheEndOfItsAnimation) {
  frames(1);
  anim_->animacionSumarO(1);
  frames(10);
  anim_->animacionRestarO(2);
  EXPECT_EQ(labels(), (std::vector<std::string>{"+ $1", "- $2"}));
  // The first label is now 32 frames old and gone, while the second is only 22 frames old and
  // still there. Ten more frames bring the second to 32 as well.
  frames(22);  // the first label's half second is over
  EXPECT_EQ(labels(), std::vector<std::string>{"- $2"});
  frames(10);
  EXPECT_TRUE(labels().empty());
  // labels() leaves out children that are being destroyed, so the raw child count is what proves
  // that they have really left the parent.
  EXPECT_EQ(labels_->childCount(), 0u);
}

TEST_F(CoinsAndLabelsTest, AMissingTemplateOrTextIsLoggedAndSkipped) {
  frames(1);
  // With no template nothing can be copied: one error is logged, and neither a label nor a sound
  // follows.
  anim_->Sumar = {};
  anim_->animacionSumarO(5);
  EXPECT_TRUE(labels().empty());
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_TRUE(sounds().empty());

  // This template builds an object with no Label and no Animator. The copy is made before the text
  // is looked for, and no animation event exists to remove it. The sound is not played either, so
  // it depends on the text having been set.
  anim_->Restar = host::Template("SinTexto", [](host::GameObject&) {});
  anim_->animacionRestarA(5);
  EXPECT_EQ(labels(), std::vector<std::string>{"<sin texto>"});  // the copy stays
  EXPECT_EQ(errors().size(), 2u);
  EXPECT_TRUE(sounds().empty());
}

TEST_F(CoinsAndLabelsTest, TheRefusalLogsShakesTheCounterAndIsToldEachTime) {
  frames(1);
  int told = 0;
  anim_->OnNoHay.add([&told] { ++told; });
  anim_->animacionNoHay();
  // The trigger is only set by the call; the animator takes the transition when the next frame
  // updates it.
  frames(1);
  EXPECT_EQ(anim_->animator->currentState(), "Temblar");
  // Thirty frames outlast the 0.2 s shake, so the unconditional transition has led back to Quieto
  // and the second refusal can start a new shake.
  frames(30);
  EXPECT_EQ(anim_->animator->currentState(), "Quieto");
  anim_->animacionNoHay();
  frames(1);
  EXPECT_EQ(anim_->animator->currentState(), "Temblar");
  EXPECT_EQ(countInfo("ANIMACION"), 2);
  EXPECT_EQ(told, 2) << "the layout says why at every refusal";
  EXPECT_TRUE(labels().empty());
}

// Without an Animator there is nothing to shake, which costs one warning, but the listeners must
// still hear of the refusal.
TEST_F(CoinsAndLabelsTest, ARefusalOnACounterWithoutAnimationIsStillTold) {
  AnimSumOro& bare = scene().createObject("SinAnimacion").addComponent<AnimSumOro>();
  frames(1);
  int told = 0;
  bare.OnNoHay.add([&told] { ++told; });
  bare.animacionNoHay();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(warnings().size(), 1u);
}

// Two events drive the coin. IniciarAnimacion at 0.0 s makes MonedaController set the Iniciar
// trigger, which moves Espera to Caer. DesaparecerMoneda at 0.2 s, the end of the fall, then
// destroys the object.
TEST_F(CoinsAndLabelsTest, TheCoinStartsAndRemovesItselfThroughItsAnimationEvents) {
  auto controller = std::make_shared<host::AnimatorController>("Moneda");
  controller->addParameter("Iniciar", host::ParameterType::Trigger);
  host::AnimationClip wait;
  wait.events.push_back(host::ClipEvent{0.0f, "IniciarAnimacion"});
  wait.events.push_back(host::ClipEvent{0.1f, "Nada"});
  controller->addState("Espera", host::share(std::move(wait)));
  host::AnimationClip fall = host::AnimationClip::riseAndFade("Caer", -1, 0.2f);
  fall.events.push_back(host::ClipEvent{0.2f, "DesaparecerMoneda"});
  controller->addState("Caer", host::share(std::move(fall)));
  controller->addTransition(host::AnimatorTransition{"Espera", "Caer", {{"Iniciar", host::ConditionKind::Trigger, 0}}, false});
  host::GameObject& coin = scene().createObject("Moneda");
  coin.addComponent<host::Animator>(controller);
  coin.addComponent<MonedaController>();
  // The reference is taken while the coin exists, so the last check can ask whether it is alive
  // without touching the destroyed object.
  host::ObjectRef ref = coin.ref();
  frames(2);
  EXPECT_EQ(coin.getComponent<host::Animator>()->currentState(), "Caer");
  frames(20);
  EXPECT_FALSE(ref.alive());
}

// A new player has 500, so one press stores 600. The counter follows through the save's
// notification, and no floating label appears.
TEST_F(CoinsAndLabelsTest, TheCoinButtonAddsAHundred) {
  host::GameObject& button = scene().createObject("BotonMonedas");
  Sumarmonedas& sumar = button.addComponent<Sumarmonedas>();
  frames(1);
  sumar.sumar();
  EXPECT_EQ(players().GetPlayer(1)->Monedas, 600);
  EXPECT_EQ(counterLabel_->text(), "$600");
  EXPECT_TRUE(labels().empty());
}

TEST_F(CoinsAndLabelsTest, TheCoinButtonChangesNothingWhenThePlayerCannotBeRead) {
  players().GetOrCreatePlayer();
  players().SavePlayerCoins(900, 1);
  Sumarmonedas& sumar = scene().createObject("BotonMonedas").addComponent<Sumarmonedas>();
  frames(1);
  // Armed only after the first frame, so that the failure meets the button's own read and is not
  // used up by the components starting.
  store::StoreFaults::FailNext("Player.find");
  sumar.sumar();  // a new player's 500 + 100 must not replace the 900
  store::StoreFaults::Clear();
  EXPECT_EQ(players().GetPlayer(1)->Monedas, 900);
  EXPECT_EQ(counterLabel_->text(), "$900");
  sumar.sumar();  // the press can simply be repeated
  EXPECT_EQ(players().GetPlayer(1)->Monedas, 1000);
}

}  // namespace
}  // namespace game_test
