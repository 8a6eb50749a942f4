#pragma once
// The experience needed for the next level, worked out in single precision as the game always
// has, so that the thresholds players have seen stay the same:
//   at creation:  ceiling(1.2 ^ (level - 1) x 100)     (1.2 as a float: 1.2000000477)
//   at a level-up: ceiling(old threshold x 1.2)
// The ceiling of every step makes the second rule drift above the first from level 3 on
// (level 3: 144 at creation, 146 after two level-ups from level 1).
#include <cstdint>

namespace LevelCurve {

/// The float 1.2 every step multiplies by.
inline constexpr float kFactor = 1.2f;
/// The threshold of level 1.
inline constexpr float kBase = 100.0f;

/// The ceiling of `value` as an int32. A value that is not finite or does not fit an int32
/// becomes the smallest int32, -2147483648 (what the game's threshold arithmetic has always
/// given for an overflowing curve).
std::int32_t CeilingToInt32(float value);
/// The correctly rounded single-precision power 1.2f ^ exponent (any int32 exponent).
float Power(std::int32_t exponent);
/// The threshold a level system starts with at `level`: ceiling(Power(level - 1) x 100).
std::int32_t ThresholdAtLevel(std::int32_t level);
/// The threshold after a level-up from `threshold`: ceiling(threshold x 1.2), in floats.
std::int32_t NextThreshold(std::int32_t threshold);

/// The adding rule shared by every level calculation: experience += amount; when it reaches
/// `threshold`, level + 1, experience - the old threshold, threshold = NextThreshold(old), and
/// true. At most one level per call. Sums that overflow an int32 stay at its limits.
bool AddExperience(std::int32_t& level, std::int32_t& experience, std::int32_t& threshold, std::int32_t amount);

}  // namespace LevelCurve
