// The daily streak across calendar dates, as the farm starts on each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "layout/farm/BackKeyRouter.h"
#include "layout/farm/FarmSceneFixture.h"

namespace {

using layout_test::FarmSceneFixture;

struct Start {
  int day;           ///< days after the first start
  int offered;       ///< the streak day on offer; 0 for no screen
  bool claim;        ///< whether the player claims it
  int coinsAfter;    ///< stored coins after this start
  int storedDay;     ///< stored streak day after this start
  int storedDate;    ///< the day (as above) of the stored last claim; -1 for none
};

class FarmStreak : public FarmSceneFixture {
 protected:
  void SetUp() override {
    FarmSceneFixture::SetUp();
    dailyStreak = true;
  }
  void startOn(int day) {
    closeGame();
    today = kFirst.plusDays(day);
    build();
    frames(2);
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (int i = 1; i <= 7; ++i) out.push_back(text("TextoBotonRacha" + std::to_string(i)));
    return out;
  }
  const host::Date kFirst{2026, 5, 4};
};

TEST_F(FarmStreak, DayByDayANewPlayerTheNextDayASkippedDayTheSameDayTwiceAndAWeekAndADay) {
  const Start starts[] = {
      {0, 1, true, 600, 1, 0},       // a new player
      {0, 0, false, 600, 1, 0},      // the same day again: no second offer
      {1, 2, true, 800, 2, 1},       // the next day
      {3, 1, false, 800, 2, 1},      // a day skipped: back to day 1, not claimed
      {4, 1, true, 900, 1, 4},       // the last claim was three days ago: day 1 again
      {2, 0, false, 900, 1, 4},      // a clock set back before the last claim: nothing
      {5, 2, true, 1100, 2, 5},      //
      {6, 3, true, 1600, 3, 6},      //
      {7, 4, true, 2600, 4, 7},      //
      {8, 5, true, 4600, 5, 8},      //
      {9, 6, true, 9600, 6, 9},      //
      {10, 7, true, 14600, 7, 10},   // the seventh day
      {11, 1, true, 14700, 1, 11},   // the eighth: day 1 again
  };
  for (const Start& s : starts) {
    SCOPED_TRACE("start on day " + std::to_string(s.day) + " offering " + std::to_string(s.offered));
    startOn(s.day);
    EXPECT_EQ(shown("PantallaRacha"), s.offered > 0);
    if (s.offered > 0) {
      std::vector<std::string> expected(7, "—");
      for (int i = 0; i < s.offered - 1; ++i) expected[static_cast<std::size_t>(i)] = "reclamado";
      expected[static_cast<std::size_t>(s.offered - 1)] = "reclamar";
      EXPECT_EQ(labels(), expected);
    }
    if (s.claim) {
      press("BotonRacha" + std::to_string(s.offered));
      // A second press pays nothing (the button is no longer pressable; its callbacks run anyway).
      object("BotonRacha" + std::to_string(s.offered))->getComponent<host::Button>()->onClick.invoke("test");
      press("BotonCerrarRacha");
      frames(2);
      EXPECT_FALSE(shown("PantallaRacha"));
      tapPlot(-2, -2);  // the map answers
      EXPECT_TRUE(shown("PanelPlantarOFertilizar"));
    }
    const Player p = *storedPlayer();
    EXPECT_EQ(p.Monedas, s.coinsAfter);
    EXPECT_EQ(p.DiaActualRacha, s.storedDay);
    EXPECT_EQ(p.UltimaConexion, s.storedDate < 0 ? std::nullopt : std::optional(kFirst.plusDays(s.storedDate).format()));
  }
}

TEST_F(FarmStreak, TheScreenCannotBeLeftWithoutClaimingAndTheBackKeyWaitsToo) {
  startOn(0);
  const host::headless::ScriptOutcome closing = runner->run("press BotonCerrarRacha");
  EXPECT_FALSE(closing.ok()) << "the day's reward comes first";
  layout::farm::BackKeyRouter& back = *object("GestorPantallas")->getComponent<layout::farm::BackKeyRouter>();
  back.Back();
  EXPECT_TRUE(shown("PantallaRacha"));
  EXPECT_FALSE(shown("PantallaPausa")) << "the key does nothing else while the reward waits";
  press("BotonRacha1");
  back.Back();
  frames(2);
  EXPECT_FALSE(shown("PantallaRacha"));
  EXPECT_FALSE(shown("PantallaPausa"));
}

}  // namespace
