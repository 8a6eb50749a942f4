// The daily streak: which day the start of the farm offers, what the screen shows, what a claim
// pays and saves, and the presses that must pay nothing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/scene/Scene.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "progression/AnimSumOro.h"
#include "progression/PlayerBootstrap.h"
#include "progression/RachaLogica.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// Plays the daily reward from the start of the farm to the claim, with the calendar fixed to this
// one date. Each test stores an earlier claim, builds the screen and runs one frame, in which the
// bootstrap creates the player and RachaLogica compares the stored date with today. The result is
// either an open screen with one day on offer or no screen at all. A press passes its day number
// to claimReward, which pays, saves the date and day, and clears the shared UI flags. The earlier
// claim must be stored before start(), because the offer is made in that first frame.
const host::Date kHoy{2026, 5, 4};

class RachaTest : public GameSceneTest {
 protected:
  PlayerEntityRepository& jugadores() { return PlayerEntityRepository::Instance(); }

  // The stored streak before the farm starts: the last claim `diasAtras` days ago on `dia`.
  void ultimaReclamacion(std::optional<int> diasAtras, int dia) {
    // The player is created even when no claim is stored, which leaves the date unset. A negative
    // count lies in the future: -1 gives 5 May.
    jugadores().GetOrCreatePlayer();
    if (diasAtras) jugadores().SaveStreak(kHoy.plusDays(-*diasAtras).format(), dia, 1);
  }

  // The screen with its seven slots (a day label, then the button with its text); one frame
  // starts the farm.
  void start(bool conBotones = true) {
    // The date must be fixed before the frame below, because the offer is worked out while it
    // runs.
    engine().calendar().setOverride(kHoy);
    scene().createObject("Arranque").addComponent<PlayerBootstrap>();
    host::GameObject& canvas = scene().createObject("Pantallas");
    canvas.addComponent<host::Canvas>();
    host::GameObject& etiquetas = canvas.addChild("AnimaO");
    animaO_ = &etiquetas.addComponent<AnimSumOro>();
    animaO_->Sumar = host::Template("Ganancia", [](host::GameObject& root) { root.addComponent<host::Label>(); });
    animaO_->parentTransform = etiquetas.ref();
    menu_ = &canvas.addChild("PantallaRacha");
    if (conBotones) {
      host::GameObject& botones = menu_->addChild("Panel").addChild("BotonesRecompensas");
      for (int i = 1; i <= 7; ++i) {
        host::GameObject& slot = botones.addChild("Dia" + std::to_string(i));
        slot.addChild("Cabecera").addComponent<host::Label>("Día " + std::to_string(i));
        host::GameObject& boton = slot.addChild("Boton" + std::to_string(i));
        auto& b = boton.addComponent<host::Button>();
        // Buttons begin disabled, so one that is pressable later was enabled by the screen.
        b.setInteractable(false);
        // racha_ is read when the button is pressed, not here, so it may be assigned further down.
        // The day is captured by value because the loop variable changes.
        b.onClick.add([this, i] { racha_->claimReward(i); });  // each day's button passes its day
        boton.addChild("Texto").addComponent<host::Label>("—");
        botones_.push_back(&b);
      }
    }
    menu_->setActive(false);
    racha_ = &canvas.addChild("Racha").addComponent<RachaLogica>();
    racha_->menuRacha = menu_->ref();
    racha_->AnimaO = host::Handle<AnimSumOro>(animaO_);
    frames(1);
  }
  // Gives each button's text, with "*" added when it can be pressed, so a single comparison covers
  // both wording and state.
  std::vector<std::string> rotulos() const {
    std::vector<std::string> out;
    for (const host::Button* b : botones_)
      out.push_back(b->object().findChild("Texto")->getComponent<host::Label>()->text() + (b->interactable() ? "*" : ""));
    return out;
  }
  // Invokes the handlers directly, without asking whether the button is pressable. The refusals
  // therefore have to come from claimReward itself. Days count from 1 and the vector from 0.
  void pulsar(int dia) { botones_[static_cast<std::size_t>(dia - 1)]->onClick.invoke("test"); }
  Player guardado() { return *jugadores().GetPlayer(1); }

  AnimSumOro* animaO_ = nullptr;
  host::GameObject* menu_ = nullptr;
  RachaLogica* racha_ = nullptr;
  std::vector<host::Button*> botones_;
};

// One row: the stored claim, then the day and coins expected from it. With no day on offer, the
// coins are 0 because nothing may be paid.
struct DiaCase {
  const char* name;
  std::optional<int> diasAtras;  ///< none: never claimed
  int diaGuardado;
  int diaOfrecido;               ///< 0: no screen
  int monedas;                   ///< paid by the day's claim
};

void PrintTo(const DiaCase& c, std::ostream* os) { *os << c.name; }

class RachaDia : public RachaTest, public ::testing::WithParamInterface<DiaCase> {};

TEST_P(RachaDia, TheStartOffersTheRightDayAndItsClaimPaysAndSavesIt) {
  const DiaCase& c = GetParam();
  ultimaReclamacion(c.diasAtras, c.diaGuardado);
  const Player antes = guardado();
  start();
  if (c.diaOfrecido == 0) {
    EXPECT_FALSE(menu_->activeSelf());
    EXPECT_FALSE(UIManager::IsUIOpen);
    EXPECT_FALSE(racha_->RecompensaPendiente());
    // With nothing on offer, even a press that reaches claimReward must leave every stored field
    // as it was.
    pulsar(1);
    EXPECT_EQ(guardado(), antes) << "nothing saved";
    return;
  }
  EXPECT_TRUE(menu_->activeSelf());
  EXPECT_TRUE(UIManager::IsUIOpen && UIManager::BlockMovement);
  EXPECT_EQ(countInfo("¡Recompensa del día " + std::to_string(c.diaOfrecido) + " otorgada!"), 1);
  // With day 3 on offer the row reads "reclamado", "reclamado", "reclamar*" and four dashes:
  // earlier days count as taken, later ones stay closed.
  std::vector<std::string> esperado(7, "—");
  for (int i = 1; i < c.diaOfrecido; ++i) esperado[static_cast<std::size_t>(i - 1)] = "reclamado";
  esperado[static_cast<std::size_t>(c.diaOfrecido - 1)] = "reclamar*";
  EXPECT_EQ(rotulos(), esperado);

  pulsar(c.diaOfrecido);
  EXPECT_EQ(guardado().Monedas, antes.Monedas + c.monedas);
  EXPECT_EQ(guardado().UltimaConexion, kHoy.format());
  EXPECT_EQ(guardado().DiaActualRacha, c.diaOfrecido);
  // No frame has run since the press, so the claim itself has to release the flags; otherwise
  // movement would stay blocked.
  EXPECT_FALSE(UIManager::IsUIOpen || UIManager::BlockMovement) << "cleared at once";
  EXPECT_EQ(rotulos()[static_cast<std::size_t>(c.diaOfrecido - 1)], "reclamado");
  ASSERT_EQ(animaO_->object().childCount(), 1u);
  EXPECT_EQ(animaO_->object().child(0).getComponent<host::Label>()->text(), "+ $" + std::to_string(c.monedas));
}

// A claim made yesterday leads to the next day, and day 7 goes back to 1. A gap of two days or
// more starts again at 1, as does a stored day outside 1 to 7, such as 9 or -4. A claim dated
// today or later offers nothing, so setting the date back does not pay twice.
INSTANTIATE_TEST_SUITE_P(
    Dias, RachaDia,
    ::testing::Values(DiaCase{"NewPlayer", std::nullopt, 0, 1, 100}, DiaCase{"AfterDay1Yesterday", 1, 1, 2, 200},
                      DiaCase{"AfterDay5Yesterday", 1, 5, 6, 5000}, DiaCase{"AfterDay6Yesterday", 1, 6, 7, 5000},
                      DiaCase{"AfterDay7Yesterday", 1, 7, 1, 100}, DiaCase{"DayTwoDaysAgo", 2, 3, 1, 100},
                      DiaCase{"Day4ThreeDaysAgo", 3, 4, 1, 100}, DiaCase{"ClaimedToday", 0, 3, 0, 0},
                      DiaCase{"ClaimedTomorrow", -1, 3, 0, 0}, DiaCase{"StoredDayOutOfRange", 1, 9, 1, 100},
                      DiaCase{"StoredDayNegative", 1, -4, 1, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RachaTest, ASecondPressPaysNothingAndSavesNothing) {
  ultimaReclamacion(1, 2);
  start();
  pulsar(3);
  const Player despues = guardado();
  pulsar(3);
  EXPECT_EQ(guardado(), despues);
  // 500 at the start plus 500 for day 3: the first press did pay, so the equality above is not met
  // by two refusals.
  EXPECT_EQ(despues.Monedas, 1000);
}

TEST_F(RachaTest, AnotherDaysButtonPaysNothing) {
  start();
  pulsar(7);  // not the day on offer, even if a layout left it pressable
  EXPECT_EQ(guardado().Monedas, 500);
  EXPECT_EQ(guardado().UltimaConexion, std::nullopt);
  // The wrong button must not use up the offer; day 1 can still be claimed afterwards and pays its
  // 100.
  EXPECT_TRUE(racha_->RecompensaPendiente());
  pulsar(1);
  EXPECT_EQ(guardado().Monedas, 600);
}

TEST_F(RachaTest, ADamagedDateStartsTheStreakAgainAndTheClaimMendsIt) {
  jugadores().GetOrCreatePlayer();
  // The text is not a date, so no gap can be worked out and the stored day 4 is ignored. The claim
  // then writes a readable date over it.
  jugadores().SaveStreak("ayer", 4, 1);
  start();
  EXPECT_TRUE(racha_->RecompensaPendiente());
  EXPECT_EQ(racha_->CurrentStreakDay, 1);
  pulsar(1);
  EXPECT_EQ(guardado().UltimaConexion, kHoy.format());
}

// Without the slots there is no button to fill in. The screen still opens and sets its flag, and
// exactly this one warning is logged.
TEST_F(RachaTest, AScreenWithoutItsSlotsIsShownAndWarned) {
  start(false);
  EXPECT_TRUE(menu_->activeSelf());
  EXPECT_TRUE(UIManager::IsUIOpen);
  EXPECT_EQ(warnings(), (std::vector<std::string>{"No se encontró el objeto 'BotonesRecompensas' dentro de menuRacha."}));
}

TEST_F(RachaTest, APlayerThatCannotBeReadIsOfferedNothing) {
  ultimaReclamacion(1, 2);
  // The bootstrap's read passes and the next one, made by RachaLogica, fails. Offering day 1 here
  // would let a claim overwrite the stored streak.
  store::StoreFaults::FailNext("Player.find", 1, 1);  // after the bootstrap's read
  start();
  // Cleared before the checks, because guardado() reads the same store and dereferences the
  // result.
  store::StoreFaults::Clear();
  EXPECT_FALSE(menu_->activeSelf());
  EXPECT_EQ(guardado().DiaActualRacha, 2);
  EXPECT_EQ(guardado().Monedas, 500);
}

}  // namespace
}  // namespace game_test
