#include "progression/LevelCurve.h"

#include <cmath>
#include <limits>

#include "progression/SaturatingInt.h"

namespace LevelCurve {

std::int32_t CeilingToInt32(float value) {
  constexpr std::int32_t kOverflow = std::numeric_limits<std::int32_t>::min();
  if (!std::isfinite(value)) return kOverflow;
  const double c = std::ceil(static_cast<double>(value));
  // 2^31 itself does not fit; everything at or above it (and below -2^31) overflows.
  if (c >= 2147483648.0 || c < -2147483648.0) return kOverflow;
  return static_cast<std::int32_t>(c);
}

float Power(std::int32_t exponent) {
  // The double power of the float base carries far more bits than a float needs, so rounding
  // it once to float gives the correctly rounded single-precision power, on every platform
  // (unlike powf, whose last bit differs between C libraries).
  return static_cast<float>(std::pow(static_cast<double>(kFactor), static_cast<double>(exponent)));
}

std::int32_t ThresholdAtLevel(std::int32_t level) {
  const std::int32_t exponent = SumarSaturado(level, -1);
  return CeilingToInt32(Power(exponent) * kBase);
}

std::int32_t NextThreshold(std::int32_t threshold) {
  return CeilingToInt32(static_cast<float>(threshold) * kFactor);
}

bool AddExperience(std::int32_t& level, std::int32_t& experience, std::int32_t& threshold, std::int32_t amount) {
  experience = SumarSaturado(experience, amount);
  if (experience < threshold) return false;
  const std::int32_t old = threshold;
  level = SumarSaturado(level, 1);
  experience = RestarSaturado(experience, old);
  threshold = NextThreshold(old);
  return true;
}

}  // namespace LevelCurve
