// The daily streak through the real program, the calendar date given with --date as a player's
// phone would give it: a new player, the next day, the same day again, a skipped day.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "support/TempDir.h"

namespace {

using layout_test::ProgramRun;
using layout_test::runGranja;

class GranjaStreak : public ::testing::Test {
 protected:
  // One start of the game on `date`: prints whether the streak screen is shown and today's
  // button, claims `claim` (0: nothing) and prints the coins.
  ProgramRun startOn(const std::string& date, int claim) {
    std::string script = "frames 3\nprint PantallaRacha\n";
    if (claim > 0) {
      const std::string n = std::to_string(claim);
      script += "print TextoBotonRacha" + n + "\npress BotonRacha" + n + "\npress BotonCerrarRacha\nframes 2\n";
    }
    script += "print TextoMonedas\nquit\n";
    return runGranja({"--headless", "--script", "-", "--data-dir", (dir.path() / "data").string(), "--seed", "3",
                      "--date", date},
                     script, dir.path());
  }
  testing_support::TempDir dir;
};

TEST_F(GranjaStreak, DayOneTheNextDayTheSameDayAndAfterAGap) {
  struct Step {
    const char* date;
    int claim;
    const char* out;
  } steps[] = {
      {"2026-05-04", 1, "shown\nreclamar\n$600\n"},   // a new player: day 1, 100 coins
      {"2026-05-05", 2, "shown\nreclamar\n$800\n"},   // the next day: day 2, 200 coins
      {"2026-05-05", 0, "hidden\n$800\n"},            // the same day again: nothing
      {"2026-05-08", 1, "shown\nreclamar\n$900\n"},   // two days missed: day 1 again
      {"2026-05-01", 0, "hidden\n$900\n"},            // a date before the last claim: nothing
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.date);
    const ProgramRun run = startOn(s.date, s.claim);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, s.out);
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  }
}

}  // namespace
