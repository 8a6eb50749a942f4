/*
 * Turns a session's figures into five pass-or-fail checks, added in a fixed order: withered crops,
 * the longest wait for water, the first harvest, level 2 and goals within reach. Each carries a
 * printable figure, and a negative minute stands for something that was not reached. The withering
 * and harvest checks may add a rule that explains the figure without changing the pass. The muted
 * session only adds text to the first check.
 */
#include "NewcomerTargets.h"

#include <fmt/format.h>

#include <algorithm>

#include "Economics.h"
#include "PersonPace.h"
#include "layout/content/CropCatalogue.h"

namespace balance {

std::vector<TargetCheck> newcomerTargets(const SessionResult& s, const SessionResult* muted) {
  std::vector<TargetCheck> out;
  if (const FarmLedger::Crops* c = s.cropsBy(30)) {
    // Multiplying by ten keeps the test strict and in whole numbers: 3 withered of 30 gives 30 <
    // 30 and fails, 2 of 30 passes. With nothing planted the check fails.
    TargetCheck t{"fewer than 1 crop in 10 withered in the first 30 minutes",
                  fmt::format("{} of {} withered ({} while looking away, {} short of water)", c->withered, c->planted,
                              c->witheredWhileAway, c->witheredShortOfWater),
                  c->planted > 0 && c->withered * 10 < c->planted, ""};
    if (const FarmLedger::Crops* m = muted ? muted->cropsBy(30) : nullptr)
      t.figure +=
          fmt::format("; with the sound ignored (a muted phone) {} of {} ({} while looking away, {} short of water)",
                      m->withered, m->planted, m->witheredWhileAway, m->witheredShortOfWater);
    if (c->witheredWhileAway > 0)
      t.rule = fmt::format(
          "a thirsty crop withers {:.1f} real s after it asks (1000 game seconds at the farm's time scale of 60), less "
          "than one look away of 30 s: the {} lost while looking away no content can save; without them {} of {}",
          kWitherSeconds, c->witheredWhileAway, c->withered - c->witheredWhileAway, c->planted);
    out.push_back(t);
  } else {
    out.push_back({"fewer than 1 crop in 10 withered in the first 30 minutes", "the game was shorter", false, ""});
  }
  const FarmLedger::WaterWait& w = s.longestWaterWaitAfter3;
  out.push_back(
      {"no wait for water over 30 s after minute 3",
       w.seconds > 0 ? fmt::format("longest {:.0f} s, from minute {:.1f}", w.seconds, w.startsAtMinute) : "none",
       w.seconds <= 30, ""});
  TargetCheck harvest{"first harvest within 60 s",
                      s.firstHarvestMinute < 0 ? "no harvest" : fmt::format("{:.0f} s", s.firstHarvestMinute * 60),
                      s.firstHarvestMinute >= 0 && s.firstHarvestMinute * 60 <= 60, ""};
  if (!harvest.pass && s.firstPlantingMinute >= 0) {
    // After planting: three waterings, each after a phase of growth, and the harvest, each a
    // sign noticed late.
    const layout::farm::CropContent& first = layout::farm::cropCatalogue().front();
    const double growth = (first.numFases - 1) * first.tiempoDeEspera / kTimeScale;
    // The mean delay, (2 + 8) / 2 = 5 s, for each sign: numFases - 1 waterings and the harvest, so
    // four phases cost 20 s.
    const double noticing = first.numFases * (PersonPace::kNoticeMin + PersonPace::kNoticeMax) / 2;
    // The share of the minute left for each phase: planting at 30 s with 20 s of noticing leaves
    // 10 s, or 3.3 s for each of three phases. When nothing is left this is 0, and the last
    // argument below prints 0 instead of dividing by it.
    const double phase = std::max(0.0, 60 - s.firstPlantingMinute * 60 - noticing) / (first.numFases - 1);
    harvest.rule = fmt::format(
        "the carrot went in at {:.0f} s, after the daily reward a new game opens and the guide's first two lines (the "
        "plot; the panel's and the picker's three taps), each a sign noticed {:.0f} to {:.0f} s late; then {} "
        "waterings after {:.0f} s of growth each and the harvest: {:.0f} "
        "s "
        "of growth and {} more signs, about {:.0f} s of noticing. Under a minute would take a phase under {:.1f} s "
        "on average: every carrot would then ask for water {:.0f} times as often",
        s.firstPlantingMinute * 60, PersonPace::kNoticeMin, PersonPace::kNoticeMax, first.numFases - 1,
        first.tiempoDeEspera / kTimeScale, growth, first.numFases, noticing, phase,
        phase > 0 ? first.tiempoDeEspera / kTimeScale / phase : 0.0);
  }
  out.push_back(harvest);
  const double level2 = s.minutesToLevel(2);
  out.push_back({"level 2 within 5 minutes", level2 < 0 ? "not reached" : fmt::format("{:.1f} min", level2),
                 level2 >= 0 && level2 <= 5, ""});
  int windows = 0, inReach = 0;
  std::string missing;
  for (std::size_t i = 0; i < s.goalInReach.size() && i < 18; ++i) {
    // The small slack keeps the last window when rounding leaves the minutes a hair short. A
    // 65-minute game counts six windows, as the seventh would end at 70.
    if (static_cast<double>(i + 1) * 10 > s.minutes + 1e-9) break;  // a window the game did not finish
    ++windows;
    if (s.goalInReach[i])
      ++inReach;
    else
      missing += fmt::format("{}{}-{}", missing.empty() ? "" : ", ", i * 10, i * 10 + 10);
  }
  // Passes only with all 18 windows counted and in reach, so a 60-minute game fails even at 6 of
  // 6, and the figure says why.
  TargetCheck goals{"something worth buying within reach every 10 minutes of the first 3 hours",
                    fmt::format("{} of {} ten-minute stretches{}{}", inReach, windows,
                                missing.empty() ? "" : "; none in minutes " + missing,
                                windows < 18 ? " (a game of 3 hours checks all 18)" : ""),
                    windows > 0 && inReach == windows && windows >= 18, ""};
  out.push_back(goals);
  return out;
}

}  // namespace balance
