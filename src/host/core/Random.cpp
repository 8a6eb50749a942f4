/*
 * Produces a repeatable stream of 64-bit words and reduces it to integers, floats and doubles. A
 * seed, given or drawn from the clock and entropy, is spread over four state words; every later
 * draw goes through next, which advances them. An empty range draws nothing and an integer range
 * may draw more than once, so the sequence depends on the order and arguments of the calls.
 */
#include "host/core/Random.h"

#include <chrono>
#include <random>

namespace host {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t entropySeed() {
  std::uint64_t s = static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  try {
    std::random_device rd;
    s ^= (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
  } catch (...) {
    // No entropy device: the clock alone is good enough for a game.
  }
  return s;
}

}  // namespace

Random::Random() { seed(entropySeed()); }
Random::Random(std::uint64_t s) { seed(s); }

void Random::seed(std::uint64_t s) {
  seed_ = s;
  std::uint64_t x = s;
  // An all-zero state would yield zeros forever; splitmix gives four different words even for seed
  // 0.
  for (auto& word : s_) word = splitmix(x);
}

std::uint64_t Random::next() {
  // xoshiro256**: small, fast and well distributed.
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened first, because the difference of two ints can overflow int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                        static_cast<std::int64_t>(min));
  // Rejection sampling so that every value is exactly equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r;
  // For a span of 3 the limit is UINT64_MAX, so only that one value is drawn again.
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

float Random::range(float min, float max) {
  // Written as a negation so that a NaN bound also returns min.
  if (!(max > min)) return min;
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  const double u = static_cast<double>(next() >> 40) / static_cast<double>((1u << 24) - 1);
  const float v = static_cast<float>(min + (static_cast<double>(max) - min) * u);
  // Rounding to float could step just past an end.
  return v > max ? max : (v < min ? min : v);
}

// The top 53 bits scaled by 2^-53, so the largest result is 1 - 2^-53.
double Random::unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace host
