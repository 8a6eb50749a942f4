#include "BalanceSession.h"

#include <algorithm>

namespace balance {

double SessionResult::minutesToLevel(int level) const {
  for (const MeansAtLevel& m : levels)
    if (m.level >= level) return m.minute;
  return -1;
}

SessionResult playSession(const SessionOptions& options) {
  SessionResult r;
  r.style = options.style;
  r.minutes = options.minutes;
  BalanceGame game(
      GameSetup{options.dataFolder, options.seed, {2026, 5, 4}, options.assets, options.drawn, options.frameObserver});
  BalancePlayer player(game, options.style);

  // The careful player looks every few frames; the casual one every 20 real seconds. Whether
  // there is anything useful to do is judged for both at the careful player's pace.
  constexpr int kJudgeFrames = 10;
  const int lookFrames = static_cast<int>(cadenceOf(options.style) * kFramesPerSecond + 0.5);
  const std::int64_t total = static_cast<std::int64_t>(options.minutes * 60 * kFramesPerSecond);

  std::int64_t nextLook = 0, nextJudge = 0, nextSample = 0;
  std::int64_t idleSince = -1;  // frame of the first look at nothing useful, or -1
  int banked = 0;               // experience of the levels passed
  Counters last = player.counters();
  r.levels.push_back({last.level, 0, player.plots(), 0});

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

  while (game.frame() < total) {
    const std::int64_t now = game.frame();
    if (now >= nextJudge) {
      const bool useful = player.hasSomethingUseful();
      if (useful && idleSince >= 0) closeIdle(now);
      if (!useful && idleSince < 0) idleSince = now;
      nextJudge = now + kJudgeFrames;
    }
    if (now >= nextSample) {
      const Counters c = player.counters();
      if (c.level > last.level) {
        banked += last.experienceNeeded;
        r.levels.push_back(
            {c.level, static_cast<double>(now) / kFramesPerSecond / 60, player.plots(), player.wellLevel()});
      }
      last = c;
      r.samples.push_back({static_cast<double>(now) / kFramesPerSecond / 60, c.coins, c.water, banked + c.experience,
                           c.level, idleNow(now)});
      nextSample = now + kFramesPerSecond;
    }
    if (now >= nextLook) {
      player.look();
      nextLook = now + lookFrames;
    }
    const std::int64_t next = std::min({nextLook, nextJudge, nextSample, total});
    game.frames(static_cast<int>(std::max<std::int64_t>(1, next - game.frame())));
  }
  closeIdle(game.frame());
  r.end = player.counters();
  r.plots = player.plots();
  r.wellLevel = player.wellLevel();
  r.tally = player.tally();
  return r;
}

}  // namespace balance
