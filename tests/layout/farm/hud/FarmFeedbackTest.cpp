// What the player sees and hears when something happens: the counter's shake and buzz on a
// refusal, the floating labels that rise, fade and go, the coin of a harvest with its four hops
// at real-time speed, and the sounds of planting, watering and harvesting.
#include <gtest/gtest.h>

#include <algorithm>

#include "farm/TileMap_plant_controler.h"
#include "host/animation/Animator.h"
#include "host/scene/Scene.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"

namespace {

using layout_test::FarmSceneFixture;

// Shared helpers for the tests below, on top of the farm scene. The plain tests use it directly,
// and the parameterised ones derive from it to add a table of cases.
class FarmFeedback : public FarmSceneFixture {
 protected:
  // Called before build(), so the farm starts from these amounts. The player is created first,
  // because the two saves address the default player by id.
  static void storePlayer(int coins, int water) {
    PlayerEntityRepository& players = PlayerEntityRepository::Instance();
    (void)players.GetOrCreatePlayer();
    players.SavePlayerCoins(coins, PlayerEntityRepository::DefaultPlayerId);
    players.SavePlayerAgua(water, PlayerEntityRepository::DefaultPlayerId);
  }
  // Neither pointer is checked, so the name must belong to an object that carries an Animator.
  host::Animator& animatorOf(const char* name) { return *object(name)->getComponent<host::Animator>(); }
  // Looks through the whole sound record, so a test clears the mixer's record just before the
  // action it asks about; otherwise a sound from the set-up would count.
  bool played(const std::string& clip) const {
    const auto s = soundsPlayed();
    return std::find(s.begin(), s.end(), clip) != s.end();
  }
  // The floating labels under a counter's label spot, with their texts.
  std::vector<host::GameObject*> labelsUnder(const char* spot, const char* templateName) {
    // The pointers are borrowed from the scene and labels remove themselves, so the list is asked
    // for again after frames have run.
    std::vector<host::GameObject*> out;
    host::GameObject& parent = *object(spot);
    // Looks at direct children only. A label already marked for destruction can still hang under
    // the spot for a while, so it is left out of the count.
    for (std::size_t i = 0; i < parent.childCount(); ++i)
      if (parent.child(i).name() == templateName && !parent.child(i).isDestroying()) out.push_back(&parent.child(i));
    return out;
  }
};

// One thing the player cannot pay for: the stock to start with, the taps that try it, and what the
// two counters must then say.
struct Refusal {
  const char* what;
  // Stored before the farm is built. The resource not being tested is ample, so just one counter
  // has a reason to complain.
  int coins, water;
  const char* counter;
  const char* doIt;  // what the player tries (after the plant was grown where needed)
  // Watering needs a thirsty crop, so that case first plants a carrot at (-1, 0) and lets it grow;
  // its 500 coins cover the seed.
  bool growFirst;
  const char* notice;       // the reason told beside the counter
  const char* otherNotice;  // the other counter's, which stays empty
  const char* reason;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.what; }

// The fixture already brings gtest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class FarmRefusal : public FarmFeedback, public ::testing::WithParamInterface<Refusal> {};

TEST_P(FarmRefusal, ShakesTheCounterWithABuzzAndSettlesAgain) {
  const Refusal& r = GetParam();
  storePlayer(r.coins, r.water);
  build();
  frames(2);
  if (r.growFirst) {
    plantThroughPicker(-1, 0, "BotonZanahoria");
    run("game-seconds 610");
  }
  // Cleared after the planting, so that only sounds of the refused action are judged.
  mixer().clearRecord();
  run(r.doIt);
  frames(1);
  host::Animator& shake = animatorOf(r.counter);
  EXPECT_EQ(shake.currentState(), "Temblar") << r.what;
  EXPECT_TRUE(played("rechazo"));
  EXPECT_TRUE(log.has(host::LogLevel::Info, "ANIMACION"));
  EXPECT_EQ(text(r.notice), r.reason) << "the shake says why";
  EXPECT_EQ(text(r.otherNotice), "");
  frames(40);  // two thirds of a real second
  EXPECT_EQ(shake.currentState(), "Quieto");
  // Ending in the resting state is not enough: an offset or scale left over from the shake would
  // keep the counter displaced or stretched.
  EXPECT_EQ(object(r.counter)->animationOffset(), (host::Vec2{0, 0}));
  EXPECT_EQ(object(r.counter)->animationScale(), (host::Vec2{1, 1}));
  EXPECT_EQ(text(r.notice), r.reason) << "still readable after the shake";
  // With the 40 frames above, this is about 3.7 real seconds after the refusal.
  run("seconds 3");
  EXPECT_EQ(text(r.notice), "") << "and gone after a moment";
  EXPECT_FALSE(shown(std::string("Cartel") + r.notice));
}

// Each row's stock falls short of its price: a carrot costs 10 coins, for instance, so 5 are
// refused. The first four rows shake the coin counter and the last one the water counter, with the
// two notices swapped.
INSTANTIATE_TEST_SUITE_P(
    NotEnough, FarmRefusal,
    ::testing::Values(
        Refusal{"coins for a seed", 5, 200, "ContadorOro",
                "tap-cell MapaParcelas -2 -2\npress BotonPlantar\npress BotonZanahoria\npress BotonConfirmarPlantar",
                false, "AvisoMonedas", "AvisoAgua", "No tienes monedas suficientes"},
        Refusal{"coins for a fertilizer", 150, 200, "ContadorOro",
                "tap-cell MapaParcelas -2 -2\npress BotonFertilizar\npress BotonFertilizante1\npress BotonConfirmarCompra",
                false, "AvisoMonedas", "AvisoAgua", "No tienes monedas suficientes"},
        Refusal{"coins for an animal", 5, 200, "ContadorOro",
                "tap-cell MapaAnimales 4 -5\nframes 2\npress BotonGallina\npress BotonComprarAnimal\npress BotonConfirmarCompra",
                false, "AvisoMonedas", "AvisoAgua", "No tienes monedas suficientes"},
        Refusal{"coins for the well", 500, 200, "ContadorOro",
                "press BotonTienda\nframes 2\npress BotonMejorarPozo\npress BotonConfirmarCompra", false, "AvisoMonedas",
                "AvisoAgua", "No tienes monedas suficientes"},
        Refusal{"water for a watering", 500, 0, "ContadorAgua", "tap-cell MapaParcelas -1 0", true, "AvisoAgua",
                "AvisoMonedas", "No tienes agua suficiente"}),
    testing_support::ByPrint());

// A drag that runs dry: the last plot's watering is refused, and its reason is told under the
// water counter where the amount just paid was still floating up.
TEST_F(FarmFeedback, ARefusalIsToldWithoutTheAmountsFloatingUnderIt) {
  // The coins pay for two carrots at 10 each. The water is less than the 5 a watering takes, so
  // the first plot uses it up and the second finds none.
  storePlayer(500, 3);
  build();
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  tapPlot(-1, -2);  // planting mode is on: planted at once
  press("BotonTerminarPlantar");
  run("game-seconds 610");
  tapSeenPlot(-2, -2);  // a stock of 3 still pays the full watering
  // Asserted first because the later check for no labels would prove nothing if none had been
  // floating.
  ASSERT_EQ(labelsUnder("AnimaA", "EtiquetaResta").size(), 1u);
  tapSeenPlot(-1, -2);
  frames(1);
  EXPECT_EQ(text("AvisoAgua"), "No tienes agua suficiente");
  EXPECT_TRUE(labelsUnder("AnimaA", "EtiquetaResta").empty());
  // Clearing the spot must take only the amounts away. Its other children, such as this sound
  // object, have to survive.
  EXPECT_NE(object("AnimaA")->findChild("SonidoAguaGasta"), nullptr) << "the spot keeps its sounds";
  // Destruction can be marked in one frame and carried out later, so the second child is looked up
  // a frame on, when a wrongly marked one has had time to go.
  frames(1);
  EXPECT_NE(object("AnimaA")->findChild("AnimaPozo"), nullptr) << "and the well's spot within it";
}

TEST_F(FarmFeedback, AFloatingLabelRisesFadesAndRemovesItself) {
  build();
  frames(2);
  plantThroughPicker(-2, -2, "BotonZanahoria");
  const std::vector<host::GameObject*> labels = labelsUnder("AnimaO", "EtiquetaResta");
  ASSERT_EQ(labels.size(), 1u);
  // This reference is good only while the label lives. After the last wait the test asks
  // labelsUnder again and does not touch it.
  host::GameObject& label = *labels.front();
  EXPECT_EQ(label.getComponentInChildren<host::Label>()->text(), "- $10");
  // 40 frames are about 0.67 real seconds, partway through the label's life, so both the rise and
  // the fade must have begun.
  frames(40);
  EXPECT_GT(label.animationOffset().y, 0) << "it rises";
  EXPECT_LT(label.animationAlpha(), 1) << "it fades";
  frames(45);  // 1.4 real seconds after it appeared
  EXPECT_TRUE(labelsUnder("AnimaO", "EtiquetaResta").empty()) << "labels must not pile up";
}

TEST_F(FarmFeedback, WaterAndHarvestLabelsSayTheirAmounts) {
  build();
  frames(2);
  plantThroughPicker(-1, 0, "BotonZanahoria");
  run("game-seconds 610\ntap-cell MapaParcelas -1 0");
  ASSERT_EQ(labelsUnder("AnimaA", "EtiquetaResta").size(), 1u);
  EXPECT_EQ(labelsUnder("AnimaA", "EtiquetaResta").front()->getComponentInChildren<host::Label>()->text(), "- 5");
  // The first watering is done above, so this makes three rounds of growing and watering. Each
  // round lasts about 10 real seconds (610 / 60), long enough for the earlier labels to vanish
  // before the next count.
  for (int i = 0; i < 2; ++i) run("game-seconds 610\ntap-cell MapaParcelas -1 0");
  run("tap-cell MapaParcelas -1 0");  // ripe: harvest
  ASSERT_EQ(labelsUnder("AnimaO", "EtiquetaSuma").size(), 1u);
  EXPECT_EQ(labelsUnder("AnimaO", "EtiquetaSuma").front()->getComponentInChildren<host::Label>()->text(), "+ $25");
}

struct ScreenSize {
  const char* name;
  host::SizeI size;
};

void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

class HarvestLabel : public FarmFeedback, public ::testing::WithParamInterface<ScreenSize> {};

// The coins of a harvest float up under the coin counter, beside the missions button below it.
TEST_P(HarvestLabel, RisesClearOfTheMissionsButton) {
  // Set before build(), so that the scene is laid out for this size from the start.
  screen = GetParam().size;
  build();
  frames(2);
  plantThroughPicker(-1, 0, "BotonZanahoria");
  for (int i = 0; i < 3; ++i) {
    run("game-seconds 610");
    tapSeenPlot(-1, 0);
  }
  tapSeenPlot(-1, 0);  // ripe: harvest
  ASSERT_EQ(labelsUnder("AnimaO", "EtiquetaSuma").size(), 1u);
  ASSERT_TRUE(shown("BotonMisiones"));
  // Read once, outside the loop: the button is taken to stand still while the label floats past
  // it.
  const host::RectF button = object("BotonMisiones")->rectLayout()->screenRect();
  // Checks every frame of the flight, not just its ends. The label is fetched anew each time
  // because it removes itself, and that also ends the loop. The limit of 600 frames, 10 real
  // seconds, turns a label that stays into a failure instead of an endless loop.
  for (int frame = 0; !labelsUnder("AnimaO", "EtiquetaSuma").empty(); ++frame) {
    ASSERT_LT(frame, 600) << "the label never went";
    const host::RectF label = labelsUnder("AnimaO", "EtiquetaSuma").front()->rectLayout()->screenRect();
    // Two rectangles are apart when one lies wholly to one side of the other. Touching edges count
    // as clear: a button at x 60 and 40 wide ends at 100, and a label starting at 100 passes.
    EXPECT_TRUE(label.x >= button.x + button.w || label.x + label.w <= button.x || label.y >= button.y + button.h ||
                label.y + label.h <= button.y)
        << "frame " << frame << ": the label at (" << label.x << ", " << label.y << ") " << label.w << "x" << label.h
        << " lies on the button at (" << button.x << ", " << button.y << ") " << button.w << "x" << button.h;
    frames(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, HarvestLabel,
                         ::testing::Values(ScreenSize{"small640x360", {640, 360}},
                                           ScreenSize{"ref1280x720", {1280, 720}},
                                           ScreenSize{"wide2400x1080", {2400, 1080}}),
                         testing_support::ByPrint());

// The parameter is the number of the hop, from 0 to 3.
class FarmCoin : public FarmFeedback, public ::testing::WithParamInterface<int> {};

TEST_P(FarmCoin, HopsAtRealTimeSpeedAndRemovesItself) {
  build();
  frames(2);
  farm().GenerarMoneda({0, -2, 0});
  host::GameObject* coin = engine->scene().findIncludingHidden("Granja/MapaParcelas/Moneda");
  ASSERT_NE(coin, nullptr);
  // Tells later whether the coin still exists. The raw pointer would dangle once the coin has
  // removed itself, so it is used only before that.
  host::ObjectRef ref(coin);
  auto* animator = coin->getComponent<host::Animator>();
  // At a time scale of 60, a speed of 1/60 gives 60 x 1/60 = 1, so the hop plays at its real
  // length.
  EXPECT_FLOAT_EQ(animator->speed, 1.0f / 60) << "game time runs 60 times faster on the farm";
  // Set before any frame runs, while the animator can still choose its hop by this value.
  animator->setInteger("AnimacionSelector", GetParam());  // instead of the farm's random pick
  frames(3);
  EXPECT_EQ(animator->currentState(), "Salto" + std::to_string(GetParam()));
  const host::Vec3 start = coin->position();
  frames(30);
  EXPECT_FALSE(coin->position() == start) << "it hops";
  // 3 + 30 + 27 = 60 frames, or 1.0 second, is just short of the 1.1 seconds (66 frames) of a hop.
  // The 15 frames that follow make 75, or 1.25 seconds, safely past its end.
  frames(27);  // about one real second since it appeared
  EXPECT_TRUE(ref.get()) << "a hop lasts 1.1 real seconds";
  frames(15);
  EXPECT_FALSE(ref.get()) << "the coin removes itself when its hop ends";
}

INSTANTIATE_TEST_SUITE_P(Hops, FarmCoin, ::testing::Values(0, 1, 2, 3),
    [](const testing::TestParamInfo<int>& info) { return "Salto" + std::to_string(info.param); });

TEST_F(FarmFeedback, PlantingWateringAndHarvestingEachHaveTheirSound) {
  build();
  frames(2);
  mixer().clearRecord();
  plantThroughPicker(-1, 0, "BotonZanahoria");
  EXPECT_TRUE(played("click"));
  EXPECT_TRUE(played("plantar"));
  EXPECT_FALSE(played("moneda_gana")) << "spending coins has no sound";
  mixer().clearRecord();
  run("game-seconds 610\ntap-cell MapaParcelas -1 0");
  EXPECT_TRUE(played("agua_pierde"));
  for (int i = 0; i < 2; ++i) run("game-seconds 610\ntap-cell MapaParcelas -1 0");
  // Cleared once more so that the coin and harvest sounds must come from the last tap, not from
  // the waterings before it.
  mixer().clearRecord();
  run("tap-cell MapaParcelas -1 0");
  EXPECT_TRUE(played("moneda_gana"));
  EXPECT_TRUE(played("cosecha"));
}

}  // namespace
