/*
 * Plays one game from start to end and boils it down to a SessionResult. playSession sets up the
 * game, the ledger and shop view that read it, and a judge that decides at intervals whether
 * anything useful is left to do; the careful and casual styles also play through that judge, while
 * the newcomer plays through its own object. One loop interleaves playing, judging and sampling,
 * and runs the game on to whichever falls due first. The lookups of SessionResult rely on levels
 * and crops being stored in rising order of minute.
 */
#include "BalanceSession.h"

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

#include "Newcomer.h"
#include "farm/TileMap_plant_controler.h"
#include "store/PlayerEntityRepository.h"

namespace balance {
namespace {

constexpr double kGoalWindowMinutes = 10;
constexpr double kCropMinutes[] = {10, 30, 60};

}  // namespace

double SessionResult::minutesToLevel(int level) const {
  // A level skipped between two samples gets the minute of the next higher one recorded.
  for (const MeansAtLevel& m : levels)
    if (m.level >= level) return m.minute;
  return -1;
}

int SessionResult::levelAt(double minute) const {
  int level = 1;
  for (const MeansAtLevel& m : levels)
    if (m.minute <= minute) level = m.level;
  return level;
}

// The pointer leads into `crops`, so it holds only while that vector is left unchanged. With
// figures kept at 10, 30 and 45 minutes, asking for 20 gives those of 30, and asking for 50 gives
// nullptr.
const FarmLedger::Crops* SessionResult::cropsBy(double minute) const {
  for (const CropsBy& c : crops)
    if (c.minute >= minute - 1e-9) return &c.crops;
  return nullptr;
}

SessionResult playSession(const SessionOptions& options) {
  const std::clock_t startClock = std::clock();
  SessionResult r;
  r.style = options.style;
  r.minutes = options.minutes;
  BalanceGame game(
      GameSetup{options.dataFolder, options.seed, {2026, 5, 4}, options.assets, options.drawn, options.frameObserver});
  FarmLedger ledger(game);
  SpendingOptions shop(game);
  const bool newcomer = options.style == Style::Newcomer;
  // Whether there is anything useful to do is judged at the careful player's pace, by a
  // careful player's eyes, for every player.
  BalancePlayer judge(game, newcomer ? Style::Careful : options.style);
  std::unique_ptr<Newcomer> person;
  std::function<std::int64_t()> act;  // plays, and returns the frame of the next go
  const std::int64_t lookFrames = static_cast<std::int64_t>(cadenceOf(options.style) * kFramesPerSecond + 0.5);
  if (newcomer) {
    person = std::make_unique<Newcomer>(game, options.seed, options.soundOn);
    ledger.setAway([&person] { return person->away(); });
    act = [&person, &game] { return game.frame() + person->step(); };
  } else {
    // The look's own taps do not put off the next look.
    act = [&judge, &game, lookFrames] {
      const std::int64_t now = game.frame();
      judge.look();
      return now + lookFrames;
    };
  }
  // The well's level as the player record holds it, whoever bought it.
  auto wellLevel = [] {
    const std::optional<Player> p =
        PlayerEntityRepository::Instance().GetPlayer(PlayerEntityRepository::DefaultPlayerId);
    return p ? static_cast<int>(p->NivelAgua) : 0;
  };
  auto blocksBought = [&] { return newcomer ? person->tally().blocksBought : judge.tally().blocksBought; };

  constexpr int kJudgeFrames = 10;
  const std::int64_t total = static_cast<std::int64_t>(options.minutes * 60 * kFramesPerSecond);

  std::int64_t nextLook = 0, nextJudge = 0, nextSample = 0;
  std::int64_t idleSince = -1;  // frame of the first look at nothing useful, or -1
  int banked = 0;               // experience of the levels passed
  Counters last = judge.counters();
  r.levels.push_back({last.level, 0, judge.plots(), 0});
  // -1 means no reading yet: the first sample only sets the baseline and counts nothing as won or
  // bought.
  int tokens = -1, goalsHad = -1;

  auto idleNow = [&](std::int64_t frame) {
    return idleSince < 0 ? 0.0 : static_cast<double>(frame - idleSince) / kFramesPerSecond;
  };
  auto closeIdle = [&](std::int64_t frame) {
    const double s = idleNow(frame);
    if (s > r.longestIdleSeconds) {
      r.longestIdleSeconds = s;
      r.longestIdleStartsAt = static_cast<double>(idleSince) / kFramesPerSecond / 60;
    }
    r.idleSecondsTotal += s;
    idleSince = -1;
  };
  auto minuteNow = [&] { return static_cast<double>(game.frame()) / kFramesPerSecond / 60; };

  while (game.frame() < total) {
    const std::int64_t now = game.frame();
    if (now >= nextJudge) {
      // A minigame is play too: nothing there is idle.
      const bool useful = !game.farm().object().activeInHierarchy() || judge.hasSomethingUseful();
      if (useful && idleSince >= 0) closeIdle(now);
      if (!useful && idleSince < 0) idleSince = now;
      nextJudge = now + kJudgeFrames;
    }
    if (now >= nextSample) {
      const Counters c = judge.counters();
      const double minute = minuteNow();
      if (c.level > last.level) {
        // `last` still holds the reading from before the rise, so this must come before `last =
        // c`. With 90/100 and then 5/150 one level up, 100 is banked and the sample shows 105.
        banked += last.experienceNeeded;
        r.levels.push_back({c.level, minute, judge.plots(), wellLevel()});
      }
      last = c;
      r.samples.push_back({minute, c.coins, c.water, banked + c.experience, c.level, idleNow(now)});
      // The tokens won, and the goals within reach (or had since the last second).
      if (const std::optional<Player> p =
              PlayerEntityRepository::Instance().GetPlayer(PlayerEntityRepository::DefaultPlayerId)) {
        if (tokens >= 0 && p->PiezasDes > tokens) r.tokensWon += p->PiezasDes - tokens;
        tokens = p->PiezasDes;
        const bool inReach = shop.goalWithinReach();
        // Levels, blocks and kinds in one sum: a rise since the last sample means a purchase,
        // which marks the window even if nothing is affordable any more.
        const int had = p->NivelAgua + p->NivelBarco + p->NivelMina + blocksBought() + shop.kindsHad();
        // Minute 25 falls in window 2, the third entry; windows passed over are filled with false.
        const std::size_t window = static_cast<std::size_t>(minute / kGoalWindowMinutes);
        if (r.goalInReach.size() <= window) r.goalInReach.resize(window + 1, false);
        if (inReach || (goalsHad >= 0 && had > goalsHad)) r.goalInReach[window] = true;
        goalsHad = had;
      }
      // The sample may come a little after the mark, but upTo(m) cuts the events at the mark
      // itself.
      for (const double m : kCropMinutes)
        if (minute >= m &&
            std::none_of(r.crops.begin(), r.crops.end(), [m](const CropsBy& c) { return c.minute == m; }))
          r.crops.push_back({m, ledger.upTo(m)});
      nextSample = now + kFramesPerSecond;
    }
    if (now >= nextLook) nextLook = std::max(game.frame() + 1, act());
    // Capped at `total` so that waiting does not overrun the game's length. The taps inside act()
    // may already have carried the game past this frame, and then no frames are run here.
    const std::int64_t next = std::min({nextLook, nextJudge, nextSample, total});
    if (next > game.frame()) game.frames(static_cast<int>(next - game.frame()));
  }
  // A stretch still open at the end counts too; with none open this adds zero.
  closeIdle(game.frame());
  r.end = judge.counters();
  r.plots = judge.plots();
  r.wellLevel = wellLevel();
  r.tally = judge.tally();
  // Samples are taken only before the last frame, so a 60-minute game holds the marks 10 and 30
  // here and gains 60 now; a 45-minute game gains 45.
  if (r.crops.empty() || r.crops.back().minute < options.minutes)
    r.crops.push_back({options.minutes, ledger.upTo(options.minutes)});
  r.firstHarvestMinute = ledger.firstHarvestMinute();
  r.firstPlantingMinute = ledger.firstPlantingMinute();
  r.longestWaterWait = ledger.longestWaterWait(0);
  r.longestWaterWaitAfter3 = ledger.longestWaterWait(3);
  r.landWon = blocksBought();
  r.offersAtEnd = shop.now();
  if (newcomer) {
    const Newcomer::Tally& t = person->tally();
    // Filled by position, so the order must follow the fields of NewcomerFigures.
    r.newcomer = {person->taps(),
                  t.looksAway,
                  t.guideTaps,
                  person->fishing().rounds(),
                  person->fishing().wins(),
                  person->fishing().fishTapped(),
                  person->mine().levels(),
                  person->mine().coins(),
                  person->mine().shots(),
                  person->boatReadyLongest(),
                  person->mineReadyLongest()};
    r.newcomer.drags = t.drags;
    r.newcomer.chimeReturns = t.chimeReturns;
    r.newcomer.soundOn = options.soundOn;
    // In a newcomer's game the judge never took a look of its own, so the newcomer's counts
    // replace the judge's.
    r.tally.harvests = t.harvests;
    r.tally.waterings = t.waterings;
    r.tally.clearings = t.clearings;
    r.tally.plantings = t.plantings;
    r.tally.wellUses = t.wellUses;
    r.tally.missionsClaimed = t.missionsClaimed;
    r.tally.blocksBought = t.blocksBought;
    r.tally.wellUpgrades = t.wellUpgrades;
    r.tally.animalsBought = t.animalsBought;
    r.tally.feedings = t.feedings;
    r.tally.releases = t.releases;
  }
  r.machineSeconds = static_cast<double>(std::clock() - startClock) / CLOCKS_PER_SEC;
  return r;
}

}  // namespace balance
