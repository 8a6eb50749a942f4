#pragma once
// Seedable randomness for the game. The same seed gives the same sequence on every machine
// (the generator and the range reductions are our own, not the standard library's, whose
// distributions differ between implementations).
#include <cstdint>

namespace host {

class Random {
 public:
  /// A generator seeded from the clock and the system's entropy source.
  Random();
  /// A generator with a fixed seed.
  explicit Random(std::uint64_t seed);

  /// Restarts the sequence from `seed` (the programs' --seed).
  void seed(std::uint64_t seed);
  /// The seed last set.
  std::uint64_t currentSeed() const { return seed_; }

  /// A uniform integer in [min, max): max itself is never returned. Returns min when
  /// max <= min.
  int range(int min, int maxExclusive);
  /// A uniform float in [min, max], both ends possible. Returns min when max <= min.
  float range(float min, float max);
  /// A uniform double in [0, 1).
  double unit();
  /// The next raw 64 bits.
  std::uint64_t next();

 private:
  std::uint64_t seed_ = 0;
  std::uint64_t s_[4] = {};
};

}  // namespace host
