// Taps on plots: telling a tap from other touches, and what a tap on each kind of plot does.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "farm/FarmSceneTest.h"
#include "host/animation/Animator.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "host/ui/ImageWidget.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "progression/MonedaController.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "world/Lluvia.h"
#include "world/Sequia.h"
#include "support/CaseNames.h"

namespace game_test {
namespace {

using FarmTapTest = FarmSceneTest;
using Type = host::PointerEvent::Type;

// Builds a crop of seed 1 at a given phase and waiting time. Other fields keep what the
// constructor gives them, so a test that needs a withered crop or a lit water sign sets those
// flags itself.
Semilla wheatAt(int fase, float tiempo) {
  Semilla s(1, "Default");
  s.Fase = fase;
  s.TiempoPasado = tiempo;
  return s;
}

// Collects the dropped coins by walking the scene tree with an explicit stack, because a coin may
// hang under any parent. Objects already marked for destruction are skipped, so a coin that
// removed itself counts as gone. The stack takes the last object pushed first, so the result is
// not in creation order.
std::vector<host::GameObject*> coins(host::Scene& scene) {
  std::vector<host::GameObject*> out;
  std::vector<host::GameObject*> stack;
  for (std::size_t i = 0; i < scene.topLevelCount(); ++i) stack.push_back(&scene.topLevel(i));
  while (!stack.empty()) {
    host::GameObject* o = stack.back();
    stack.pop_back();
    if (o->getComponent<MonedaController>() && !o->isDestroying()) out.push_back(o);
    for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
  }
  return out;
}

// The road of one tap on a ripe crop, step by step.
TEST_F(FarmTapTest, HarvestingARipeCropPaysRecordsAndFreesThePlot) {
  const CellPos cell{1, 1, 0};
  // The plot has to be stored before startFarm(), since the farm shows the crops it finds in the
  // store when it starts.
  storePlot(plantedPlot(cell, wheatAt(3, 0)));
  startFarm();
  ASSERT_EQ(cropLayer_->tile({1, 1, 0}), wheat_[2]);

  tapCell(cell);

  // 500 coins at the start plus the 30 this wheat pays.
  EXPECT_EQ(storedPlayer().Monedas, 530);
  EXPECT_EQ(labelsUnder(*coinCounter_), std::vector<std::string>{"+ $30"});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"oro"});
  // The running level system and the stored player are checked apart: a gain that reached only one
  // of them would be lost or come back at the next load.
  EXPECT_EQ(levels_->Experience, 10);
  EXPECT_EQ(storedPlayer().Experience, 10);
  EXPECT_EQ(storedPlayer().Level, 1);
  EXPECT_FALSE(cropLayer_->hasTile({1, 1, 0}));
  // Read back from the store, not from the running farm, so this also proves that the freed plot
  // was saved.
  const Parcela stored = *storedPlot(cell);
  EXPECT_TRUE(stored.Libre);
  EXPECT_EQ(stored.SemillaPlantadaJson, std::string());
  EXPECT_EQ(signsOver(cell), 0);
  // Mission 1 moves with harvests and mission 2 with plantings, so one harvest must leave the
  // second at 0.
  EXPECT_EQ(missionProgress(1), 1);
  EXPECT_EQ(missionProgress(2), 0);
  EXPECT_EQ(countInfo("Semilla cosechada en posición: (1, 1, 0)"), 1);
  // Nothing is planted by this test; the line reports the stored crop with the values it was
  // given.
  EXPECT_EQ(countInfo("Semilla plantada en posición (1, 1, 0): Tipo = Default, Fase = 3, TiempoPasado = 0, Marchito = false"),
            1);

  const std::vector<host::GameObject*> dropped = coins(scene());
  ASSERT_EQ(dropped.size(), 1u);
  const host::Animator* animator = dropped[0]->getComponent<host::Animator>();
  const int selector = animator->getInteger("AnimacionSelector");
  EXPECT_GE(selector, 0);
  EXPECT_LE(selector, 3);
  // The farm runs 60 game seconds per real second, so a clip on game time would be over in one
  // frame. A speed of 1/60 cancels that: 60 x 1/60 = 1, one real second.
  EXPECT_FLOAT_EQ(animator->speed, 1.0f / 60.0f);
  const host::Vec3 expected = plotMap_->cellCenter({1, 1, 0}) + host::Vec3(0, 0.6f, 0);
  EXPECT_NEAR(dropped[0]->position().x, expected.x, 1e-4);
  // The clip itself moves the coin vertically, so its offset is taken off before comparing with
  // the drop point, 0.6 above the centre of the cell.
  EXPECT_NEAR(dropped[0]->position().y - dropped[0]->animationOffset().y, expected.y, 1e-4);

  // The coin plays one real second (its clip) and removes itself; so does the label.
  frames(62);
  EXPECT_TRUE(coins(scene()).empty());
  EXPECT_TRUE(labelsUnder(*coinCounter_).empty());
}

// Sixty coins are dropped with no frame between them, so none has finished its clip and all can
// still be counted. Each selector from 0 to 3 must turn up at least once.
TEST_F(FarmTapTest, TheCoinAnimationSelectorCoversAllFourAnimations) {
  // A fixed seed makes the draws the same on each run; without it the test could fail by chance
  // when one animation is not drawn.
  engine().random().seed(7);
  std::vector<int> seen(4, 0);
  startFarm();
  for (int i = 0; i < 60; ++i) farm_->GenerarMoneda({0, 0, 0});
  for (host::GameObject* c : coins(scene())) ++seen[static_cast<std::size_t>(c->getComponent<host::Animator>()->getInteger("AnimacionSelector"))];
  for (int n : seen) EXPECT_GT(n, 0);
}

// At time scale 0 game time does not advance, so a coin that waited for game time would stay for
// good. Its removal must follow real time.
TEST_F(FarmTapTest, ACoinDroppedWhileTimeStandsStillStillPlaysAndRemovesItself) {
  startFarm();
  host::Time::setScale(0);  // a tap while the pause screen is shown
  farm_->GenerarMoneda({0, 0, 0});
  ASSERT_EQ(coins(scene()).size(), 1u);
  frames(62);  // its clip lasts one real second
  EXPECT_TRUE(coins(scene()).empty());
}

TEST_F(FarmTapTest, ADroughtDoublesTheIncomeButNotTheExperience) {
  const CellPos cell{1, 1, 0};
  storePlot(plantedPlot(cell, wheatAt(3, 0)));
  startFarm();
  // The drought is read when the crop is harvested, so setting the flag after the start is enough.
  // Income becomes 2 x 30 = 60 and the stock 560, while the experience stays at 10.
  Sequia::sequia = true;
  tapCell(cell);
  EXPECT_EQ(storedPlayer().Monedas, 560);
  EXPECT_EQ(labelsUnder(*coinCounter_), std::vector<std::string>{"+ $60"});
  EXPECT_EQ(storedPlayer().Experience, 10);
}

// 95 + 30 = 125 experience; level 1 takes 100 of it, so level 2 starts with 25 and not with 0. The
// threshold then rises to 121.
TEST_F(FarmTapTest, AHarvestThatCrossesTheThresholdSavesTheLeftOverAndTheNewLevel) {
  Player p = storedPlayer();
  p.Experience = 95;
  // Saved before startFarm(), so that the level system starts from 95.
  PlayerEntityRepository::Instance().SavePlayer(p);
  Semilla rich = wheatAt(3, 0);
  rich.ExperienciaPorCosecha = 30;
  storePlot(plantedPlot({1, 1, 0}, rich));
  startFarm();
  tapCell({1, 1, 0});
  EXPECT_EQ(storedPlayer().Level, 2);
  EXPECT_EQ(storedPlayer().Experience, 25);
  EXPECT_EQ(LevelSystem::ExperienceToNextLevel, 121);
  EXPECT_TRUE(levelUp_->panel->activeInHierarchy());
  EXPECT_EQ(levelUp_->levelText->text(), "¡Has subido al nivel 2!");
  // The level-up panel sets both flags, as the other screens do; while BlockMovement is set, taps
  // on the map are ignored.
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
  EXPECT_EQ(countInfo("WASAAAAAAAAAA"), 1);
}

// A withered crop goes by a different road from a ripe one: the plot is freed and 5 coins are
// paid, but there is no experience, no harvest for mission 1 and no dropped coin.
TEST_F(FarmTapTest, ClearingAWitheredCropPaysFiveAndFreesThePlot) {
  Semilla withered = wheatAt(-1, 1100);
  withered.Marchito = true;
  storePlot(plantedPlot({2, 0, 0}, withered));
  startFarm();
  ASSERT_EQ(signsOver({2, 0, 0}), 1);
  tapCell({2, 0, 0});
  EXPECT_EQ(storedPlayer().Monedas, 505);
  EXPECT_EQ(labelsUnder(*coinCounter_), std::vector<std::string>{"+ $5"});
  EXPECT_FALSE(cropLayer_->hasTile({2, 0, 0}));
  EXPECT_TRUE(storedPlot({2, 0, 0})->Libre);
  EXPECT_EQ(signsOver({2, 0, 0}), 0);
  EXPECT_EQ(missionProgress(1), 0);
  EXPECT_EQ(storedPlayer().Experience, 0);
  EXPECT_TRUE(coins(scene()).empty());
}

// One kind of weather and water stock, with the stock and the label expected after a single
// watering. waterAfter may be negative, since a watering can cost more than what is left.
struct WateringCase {
  const char* name;
  bool lloviendo;
  bool sequia;
  int waterBefore;
  int waterAfter;
  const char* label;  // nullptr: no label
};

void PrintTo(const WateringCase& c, std::ostream* os) { *os << c.name; }

class WateringTest : public FarmSceneTest, public ::testing::WithParamInterface<WateringCase> {};

TEST_P(WateringTest, AThirstyCropIsWateredForTheCostOfTheMoment) {
  const WateringCase& c = GetParam();
  const CellPos cell{1, 1, 0};
  // 70 s is past the 60 s that wheat waits per phase, so the crop asks for water from the start.
  Semilla thirsty = wheatAt(1, 70);
  thirsty.SeñalAguaActiva = true;
  storePlot(plantedPlot(cell, thirsty));
  setPlayer(500, c.waterBefore);
  startFarm();
  ASSERT_EQ(signsOver(cell), 1);
  // Drops the sounds played up to here, so that the check below sees only those of the tap.
  platform_.mixer().clearRecord();
  Lluvia::lloviendo = c.lloviendo;
  Sequia::sequia = c.sequia;
  tapCell(cell);

  EXPECT_EQ(storedPlayer().Agua, c.waterAfter);
  if (c.label) {
    // Water losses float under the water counter's object, while coin changes float under
    // coinCounter_.
    EXPECT_EQ(labelsUnder(animaA_->object()), std::vector<std::string>{c.label});
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"agua"});
  } else {
    EXPECT_TRUE(labelsUnder(animaA_->object()).empty());
    EXPECT_TRUE(soundsPlayed().empty());
  }
  const Semilla stored = *storedPlot(cell)->GetSemillaPlantada();
  // Watering moves the crop on one phase, from 1 to 2, and puts out both the watered flag and the
  // water sign. A flag left set would carry over into the new phase.
  EXPECT_EQ(stored.Fase, 2);
  EXPECT_FALSE(stored.Regada);
  EXPECT_FALSE(stored.SeñalAguaActiva);
  // The tile index is one below the phase: phase 2 shows wheat_[1], phase 3 shows wheat_[2].
  EXPECT_EQ(cropLayer_->tile({1, 1, 0}), wheat_[1]);
  EXPECT_EQ(signsOver(cell), 0);
  // This line is logged when a purchase or watering is refused, so 0 means the watering went
  // through, even with a stock of 0 in the rain.
  EXPECT_EQ(countInfo("ANIMACION"), 0);
}

// A watering costs 5, a drought doubles it to 10, and rain makes it free even during a drought (7
// stays 7) or with no stock at all. With 3 left the full 5 is still charged, which gives -2.
INSTANTIATE_TEST_SUITE_P(Clima, WateringTest,
                         ::testing::Values(WateringCase{"normal", false, false, 200, 195, "- 5"},
                                           WateringCase{"sequia", false, true, 200, 190, "- 10"},
                                           WateringCase{"lluvia", true, false, 200, 200, nullptr},
                                           WateringCase{"lluviaSinAgua", true, false, 0, 0, nullptr},
                                           WateringCase{"lluviaYSequia", true, true, 7, 7, nullptr},
                                           WateringCase{"pocaAgua", false, false, 3, -2, "- 5"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first watering is allowed with 3 in stock and leaves 3 - 5 = -2; from there the next is
// refused. Both crops are equally thirsty, so only the stock can make the difference.
TEST_F(FarmTapTest, ANegativeWaterStockRefusesTheNextWateringWithTheCounterShake) {
  Semilla thirsty = wheatAt(1, 70);
  storePlot(plantedPlot({1, 1, 0}, thirsty));
  storePlot(plantedPlot({1, 2, 0}, thirsty));
  setPlayer(500, 3);
  startFarm();
  tapCell({1, 1, 0});
  EXPECT_EQ(storedPlayer().Agua, -2);
  tapCell({1, 2, 0});
  EXPECT_EQ(storedPlayer().Agua, -2);
  // The refused crop stays in phase 1: the stock is checked before the crop is changed.
  EXPECT_EQ(liveSeed({1, 2, 0})->Fase, 1);
  EXPECT_EQ(countInfo("ANIMACION"), 1);
  EXPECT_EQ(contadorAgua_->animator->currentState(), "Temblar");
}

TEST_F(FarmTapTest, ACropThatNeedsNoWaterYetOnlyLogsTheTimeLeft) {
  storePlot(plantedPlot({1, 1, 0}, wheatAt(1, 10)));
  startFarm();  // 11 s
  tapCell({1, 1, 0});  // grows 2 more seconds before the tap is read
  // 10 s stored, 1 s from the first frame and 2 s from the tap make 13; 60 - 13 = 47.
  EXPECT_EQ(countInfo("El cultivo en (1, 1, 0) aún no requiere riego. Falta 47.0s."), 1);
  EXPECT_EQ(storedPlayer().Agua, 200);
  EXPECT_EQ(liveSeed({1, 1, 0})->Fase, 1);
}

// The time still missing is written with one decimal; a midpoint goes up, not to the even
// digit (0.25 s missing reads 0.3, not 0.2).
struct MissingTimeCase {
  // A time already waited and the text expected for the rest, 60 - tiempoPasado.
  const char* name;
  float tiempoPasado;  // of a crop that waits 60 s per phase
  const char* text;
};

void PrintTo(const MissingTimeCase& c, std::ostream* os) { *os << c.name; }

class MissingTimeTest : public FarmSceneTest, public ::testing::WithParamInterface<MissingTimeCase> {};

TEST_P(MissingTimeTest, TheTimeLeftIsWrittenWithOneDecimal) {
  const MissingTimeCase& c = GetParam();
  const CellPos cell{1, 1, 0};
  storePlot(plantedPlot(cell, wheatAt(1, 0)));
  startFarm();
  // The seed is put into the running plot after the start, and RegarCultivo is called directly
  // with no frame in between. A stored seed and a real tap would add whole seconds of growth and
  // shift the expected times.
  farm_->parcelas.find(cell)->SetSemillaPlantada(wheatAt(1, c.tiempoPasado));
  farm_->RegarCultivo(cell);
  EXPECT_EQ(countInfo(std::string("El cultivo en (1, 1, 0) aún no requiere riego. Falta ") + c.text + "s."), 1);
}

// The quarters are exact in binary, so 0.25 and 1.25 are true midpoints: rounding to even would
// write 0.2 and 1.2. With 0.75 both ways give 0.8. The last case has 0.04 s missing and reads 0.0,
// yet the crop is still refused its water.
INSTANTIATE_TEST_SUITE_P(Faltas, MissingTimeTest,
                         ::testing::Values(MissingTimeCase{"entero", 10, "50.0"},
                                           MissingTimeCase{"cuartoArriba", 59.75f, "0.3"},
                                           MissingTimeCase{"unoYCuarto", 58.75f, "1.3"},
                                           MissingTimeCase{"tresCuartos", 59.25f, "0.8"},
                                           MissingTimeCase{"mitad", 57.5f, "2.5"},
                                           MissingTimeCase{"casiNada", 59.96f, "0.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmTapTest, AWitheredCropIsNeverWatered) {
  Semilla withered = wheatAt(-1, 1100);
  withered.Marchito = true;
  storePlot(plantedPlot({1, 1, 0}, withered));
  startFarm();
  // Called directly because a tap would clear the withered crop before any watering could be
  // tried.
  farm_->RegarCultivo({1, 1, 0});
  farm_->RegarCultivo({0, 0, 0});  // no seed there
  EXPECT_TRUE(liveSeed({1, 1, 0})->Marchito);
  EXPECT_EQ(storedPlayer().Agua, 200);
}

// Each tap does one thing: the first waters the crop and takes it from phase 2 to 3, and the
// second finds it ripe and harvests it for 30 coins.
TEST_F(FarmTapTest, AWateringThatMakesTheCropRipeLetsTheNextTapHarvestIt) {
  storePlot(plantedPlot({1, 1, 0}, wheatAt(2, 70)));
  startFarm();
  tapCell({1, 1, 0});
  EXPECT_EQ(liveSeed({1, 1, 0})->Fase, 3);
  EXPECT_EQ(cropLayer_->tile({1, 1, 0}), wheat_[2]);
  tapCell({1, 1, 0});
  EXPECT_EQ(storedPlayer().Monedas, 530);
  EXPECT_TRUE(storedPlot({1, 1, 0})->Libre);
}

// With no seed chosen, a free plot opens the panel instead of being planted. The tapped cell is
// kept in celdaseleccionada because what is chosen there later, such as a fertilizer, is applied
// to that cell.
TEST_F(FarmTapTest, ATapOnAFreeGreenPlotOpensThePlantOrFertilizePanel) {
  startFarm();
  tapCell({2, -3, 0});
  EXPECT_EQ(farm_->celdaseleccionada, (CellPos{2, -3, 0}));
  EXPECT_TRUE(plantPanel_->activeInHierarchy());
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_TRUE(UIManager::BlockMovement);
}

TEST_F(FarmTapTest, ATapOnAFreePlotThatIsNotGreenDoesNothing) {
  startFarm();
  // A seed is chosen on purpose: on a green plot this tap would plant, so only the plot's colour
  // is left to stop it.
  farm_->planta = 1;
  tapCell({-3, 0, 0});
  EXPECT_FALSE(plantPanel_->activeInHierarchy());
  EXPECT_FALSE(cropLayer_->hasTile({-3, 0, 0}));
  EXPECT_EQ(storedPlayer().Monedas, 500);
  EXPECT_EQ(farm_->celdaseleccionada, (CellPos{0, 0, 0}));
}

// CambiarSemilla puts the farm in planting mode, and planting does not end it: planta is still 1
// after the second tap. Each plot costs 50, so 500 goes to 450 and then to 400.
TEST_F(FarmTapTest, PlantingModePlantsEveryTappedFreePlotForItsPrice) {
  startFarm();
  farm_->CambiarSemilla(1);
  tapCell({0, 0, 0});
  EXPECT_EQ(storedPlayer().Monedas, 450);
  EXPECT_EQ(labelsUnder(*coinCounter_), std::vector<std::string>{"- $50"});
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"plantar"});  // a coin loss has no sound
  EXPECT_EQ(cropLayer_->tile({0, 0, 0}), wheat_[0]);
  const Parcela stored = *storedPlot({0, 0, 0});
  EXPECT_FALSE(stored.Libre);
  const Semilla seed = *stored.GetSemillaPlantada();
  // The saved seed equals a newly built one, so planting stores it without any growth.
  EXPECT_EQ(seed, Semilla(1, "Default"));
  EXPECT_EQ(missionProgress(2), 1);
  EXPECT_FALSE(plantPanel_->activeInHierarchy());

  tapCell({0, 1, 0});
  EXPECT_EQ(farm_->planta, 1);
  EXPECT_EQ(storedPlayer().Monedas, 400);
  EXPECT_EQ(missionProgress(2), 2);
}

// Seed 3 costs more than the 500 coins in stock. Each tap is refused and shakes the coin counter,
// and neither the plot nor the mission changes. The chosen seed stays, so the player can go on
// once there are enough coins.
TEST_F(FarmTapTest, PlantingACropThePlayerCannotAffordIsRefusedAndPlantingModeStays) {
  startFarm();
  farm_->CambiarSemilla(3);
  tapCell({0, 0, 0});
  tapCell({0, 1, 0});
  EXPECT_EQ(countInfo("ANIMACION"), 2);
  EXPECT_EQ(contadorOro_->animator->currentState(), "Temblar");
  EXPECT_EQ(storedPlayer().Monedas, 500);
  EXPECT_EQ(farm_->planta, 3);
  EXPECT_TRUE(storedPlot({0, 0, 0})->Libre);
  EXPECT_EQ(missionProgress(2), 0);
  EXPECT_TRUE(labelsUnder(*coinCounter_).empty());
}

TEST_F(FarmTapTest, PlantingForFreeCostsNothingAndCountsAsAPlanting) {
  startFarm();
  // Takes the cell and the seed as arguments, so neither planting mode nor a tap is needed. Only
  // the payment is left out: the plot is saved, the tile set, the sound played and the mission
  // counted as usual.
  farm_->PlantarSemillaAutomatica({3, 3, 0}, 2);
  EXPECT_EQ(storedPlayer().Monedas, 500);
  EXPECT_FALSE(storedPlot({3, 3, 0})->Libre);
  EXPECT_EQ(storedPlot({3, 3, 0})->GetSemillaPlantada()->ID, 2);
  EXPECT_EQ(cropLayer_->tile({3, 3, 0}), radish_[0]);
  EXPECT_EQ(missionProgress(2), 1);
  EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"plantar"});
}

// The state expected after one purchase, starting from 500 coins; effect is the name of the scene
// object that shows the fertilizer.
struct FertilizerCase {
  int id;
  int coinsAfter;
  float multiplier;
  float duration;
  const char* effect;
};

void PrintTo(const FertilizerCase& c, std::ostream* os) { *os << c.effect; }

class FertilizeTest : public FarmSceneTest, public ::testing::WithParamInterface<FertilizerCase> {};

TEST_P(FertilizeTest, FertilizingTheChosenPlotChargesAndShowsTheEffect) {
  const FertilizerCase& c = GetParam();
  startFarm();
  // Stands in for the tap that opens the panel: FertilizarParcela takes only the fertilizer and
  // works on the selected cell.
  farm_->celdaseleccionada = {2, 2, 0};
  farm_->FertilizarParcela(c.id);
  EXPECT_EQ(storedPlayer().Monedas, c.coinsAfter);
  const Parcela stored = *storedPlot({2, 2, 0});
  EXPECT_EQ(stored.FertilizanteId, c.id);
  EXPECT_EQ(stored.MultiplicadorCrecimiento, c.multiplier);
  // No frame has run since the purchase, so the full duration is still there.
  EXPECT_EQ(stored.FertilizanteTimeRemain, c.duration);
  EXPECT_EQ(taggedAt("Particula", {2, 2, 0}), 1);
  std::vector<host::GameObject*> effects;
  scene().findAllWithTag("Particula", effects);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->name(), c.effect);
  EXPECT_EQ(countInfo("bien"), 1);
  EXPECT_EQ(labelsUnder(*coinCounter_).size(), 1u);
}

// The prices follow from the stock of 500: the first costs 200 and leaves 300, the second costs
// 500 and leaves 0. Having exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(Fertilizantes, FertilizeTest,
                         ::testing::Values(FertilizerCase{1, 300, 1.5f, 6000.0f, "Fertilizante1"},
                                           FertilizerCase{2, 0, 2.0f, 12000.0f, "Fertilizante2"}),
    testing_support::ByPrint());

TEST_F(FarmTapTest, AFertilizerThePlayerCannotAffordIsRefused) {
  // One coin short of the 500 that fertilizer 2 costs.
  setPlayer(499, 200);
  startFarm();
  farm_->celdaseleccionada = {2, 2, 0};
  farm_->FertilizarParcela(2);
  farm_->FertilizarParcela(7);  // no such fertilizer
  EXPECT_EQ(storedPlayer().Monedas, 499);
  EXPECT_EQ(storedPlot({2, 2, 0})->FertilizanteId, 0);
  // Only the purchase that was too dear shakes the counter; the unknown number 7 is dropped
  // without a sign.
  EXPECT_EQ(countInfo("ANIMACION"), 1);
}

// Durations and multipliers do not add up: after fertilizer 2 and then 1, the plot has 1.5 and
// 6000, not 18000. Both are paid in full, 1000 - 500 - 200 = 300.
TEST_F(FarmTapTest, FertilizingAgainReplacesTheFertilizerAndKeepsTheOldEffectUntilItRunsOut) {
  setPlayer(1000, 200);
  startFarm();
  farm_->celdaseleccionada = {2, 2, 0};
  farm_->FertilizarParcela(2);
  farm_->FertilizarParcela(1);
  const Parcela stored = *storedPlot({2, 2, 0});
  EXPECT_EQ(stored.MultiplicadorCrecimiento, 1.5f);
  EXPECT_EQ(stored.FertilizanteTimeRemain, 6000.0f);
  EXPECT_EQ(storedPlayer().Monedas, 1000 - 500 - 200);
  EXPECT_EQ(taggedAt("Particula", {2, 2, 0}), 2);
  // One game second is left and a frame lasts one, so the next frame ends the fertilizer. The
  // effects are then removed by cell, which is why the older one goes too.
  farm_->parcelas.find({2, 2, 0})->FertilizanteTimeRemain = 1;
  frames(1);
  EXPECT_EQ(taggedAt("Particula", {2, 2, 0}), 0);
}

// --- telling a tap from other touches ------------------------------------------------------

class TouchRulesTest : public FarmSceneTest {
 protected:
  // The farm is left in planting mode, so a touch that counts as a tap shows up as a planted plot
  // in the store. The camera is centred on (1, 1), which puts that cell in the middle of the
  // screen.
  void SetUp() override {
    FarmSceneTest::SetUp();
    startFarm();
    farm_->CambiarSemilla(1);  // a tap plants: easy to see
    camera_->object().setPosition(plotMap_->cellCenter({1, 1, 0}));
  }
  bool planted(const CellPos& c) { return !storedPlot(c)->Libre; }
};

TEST_F(TouchRulesTest, ATouchHeldLongerThanTenGameSecondsIsNoTap) {
  pointer(Type::Down, screenOf({1, 1, 0}));
  frames(11);  // 11 game seconds at the farm's scale
  // The length of a touch is judged when the finger lifts, and the frame after it lets the farm
  // read that event.
  pointer(Type::Up, screenOf({1, 1, 0}));
  frames(1);
  EXPECT_FALSE(planted({1, 1, 0}));
}

// The limit is inclusive: ten frames of one game second each still make a tap, while the eleven of
// the test above do not.
TEST_F(TouchRulesTest, ATouchOfExactlyTenGameSecondsIsStillATap) {
  pointer(Type::Down, screenOf({1, 1, 0}));
  frames(10);
  pointer(Type::Up, screenOf({1, 1, 0}));
  frames(1);
  EXPECT_TRUE(planted({1, 1, 0}));
}

// Sliding to a neighbouring cell does not cancel the touch. The cell is worked out from the point
// where the finger lifts, not from where it went down.
TEST_F(TouchRulesTest, ATouchThatMovesCountsOnTheCellWhereItEnds) {
  pointer(Type::Down, screenOf({1, 1, 0}));
  frames(1);
  pointer(Type::Move, screenOf({2, 1, 0}));
  frames(1);
  pointer(Type::Up, screenOf({2, 1, 0}));
  frames(1);
  EXPECT_FALSE(planted({1, 1, 0}));
  EXPECT_TRUE(planted({2, 1, 0}));
}

// The last argument of pointer() tells the fingers apart. Once the second goes down neither counts
// any more, whichever lifts first, so a two-finger gesture plants nothing.
TEST_F(TouchRulesTest, ASecondFingerCancelsTheTrackedTouch) {
  pointer(Type::Down, screenOf({1, 1, 0}), 1);
  frames(1);
  pointer(Type::Down, screenOf({2, 1, 0}), 2);
  frames(1);
  pointer(Type::Up, screenOf({2, 1, 0}), 2);
  frames(1);
  pointer(Type::Up, screenOf({1, 1, 0}), 1);
  frames(1);
  EXPECT_FALSE(planted({1, 1, 0}));
  EXPECT_FALSE(planted({2, 1, 0}));
}

TEST_F(TouchRulesTest, WhileTheMapIsBlockedTapsDoNothingUnlessAFarmScreenKeepsTrackingThem) {
  UIManager::BlockMovement = true;
  tap(screenOf({1, 1, 0}));
  EXPECT_FALSE(planted({1, 1, 0}));

  // A picker is shown: the touch is tracked while blocked and counts once the map is free.
  seedPicker_->setActive(true);
  pointer(Type::Down, screenOf({1, 1, 0}));
  frames(1);
  // Freed before the finger lifts: the block is looked at again on release, so a touch that was
  // tracked all along now counts.
  UIManager::BlockMovement = false;
  pointer(Type::Up, screenOf({1, 1, 0}));
  frames(1);
  EXPECT_TRUE(planted({1, 1, 0}));
}

// The same steps as with the picker above, but with no farm screen shown the press is not tracked,
// so the later release has no beginning to belong to.
TEST_F(TouchRulesTest, ATouchThatBeganWhileBlockedWithoutAFarmScreenIsForgotten) {
  UIManager::BlockMovement = true;
  pointer(Type::Down, screenOf({1, 1, 0}));
  frames(1);
  UIManager::BlockMovement = false;
  pointer(Type::Up, screenOf({1, 1, 0}));
  frames(1);
  EXPECT_FALSE(planted({1, 1, 0}));
}

TEST_F(TouchRulesTest, ATouchThatWentDownOnAScreenWidgetNeverReachesThePlotBelow) {
  // Added beside the coin counter, so it belongs to the same screen layout. It covers the centre,
  // where SetUp has put cell (1, 1), so the tap lands on the widget first.
  host::GameObject& button = coinCounter_->parent()->addChild("Boton");
  host::ImageWidget& image = button.addComponent<host::ImageWidget>();
  image.rect().place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});  // over the screen's centre
  frames(1);
  tap(screenOf({1, 1, 0}));
  EXPECT_FALSE(planted({1, 1, 0}));
}

}  // namespace
}  // namespace game_test
