#pragma once
// How fast and how exactly a person plays, drawn from one seeded source: the delay before a
// new sign is noticed, the time a tap takes, when they look away and whether a crop's call
// brings them back, and how far off the beat a timed tap of a minigame lands.
//
// A timed tap (a fish in its band, the hook over a nugget) is on time with probability
// kOnTimeRate, off by a few hundredths of a second; otherwise it is off by a person's slip of
// a quarter to two thirds of a second, early or late.
#include <cstdint>
#include <random>

#include "BalanceGame.h"

namespace balance {

struct PersonPace {
  static constexpr double kNoticeMin = 2, kNoticeMax = 8;  ///< seconds before a new sign is seen
  static constexpr double kTapMin = 0.3, kTapMax = 0.5;    ///< seconds a tap takes
  static constexpr double kAwayEvery = 240;                ///< mean seconds between looks away
  static constexpr double kAwaySeconds = 30;               ///< each look away
  /// While looking away, each call of a crop asking for water ("pide_agua") brings them back
  /// with this probability, a noticing delay later (the phone's sound on; muted, never).
  static constexpr double kChimeHeedRate = 0.5;
  static constexpr double kOnTimeRate = 0.7;                 ///< timed taps on the beat
  static constexpr double kOnTimeSpread = 0.06;              ///< seconds (standard deviation)
  static constexpr double kSlipMin = 0.25, kSlipMax = 0.65;  ///< seconds off, otherwise

  explicit PersonPace(std::uint64_t seed) : random(seed) {}

  std::int64_t noticeFrames() { return frames(uniform(kNoticeMin, kNoticeMax)); }
  std::int64_t tapFrames() { return frames(uniform(kTapMin, kTapMax)); }
  std::int64_t framesUntilLookingAway() {
    return frames(std::exponential_distribution<double>(1 / kAwayEvery)(random));
  }
  static std::int64_t awayFrames() { return frames(kAwaySeconds); }
  bool heedsChime() { return std::bernoulli_distribution(kChimeHeedRate)(random); }
  /// Seconds a timed tap lands after (positive) or before the beat.
  double timingError() {
    if (std::bernoulli_distribution(kOnTimeRate)(random))
      return std::normal_distribution<double>(0, kOnTimeSpread)(random);
    const double slip = uniform(kSlipMin, kSlipMax);
    return std::bernoulli_distribution(0.5)(random) ? slip : -slip;
  }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); }
  static std::int64_t frames(double seconds) { return static_cast<std::int64_t>(seconds * kFramesPerSecond + 0.5); }

  std::mt19937_64 random;
};

}  // namespace balance
