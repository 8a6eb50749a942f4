#pragma once
// Int32 sums for coins, water and experience that stop at the int32 limits instead of
// overflowing (a counter never wraps from a huge gain to a huge debt).
#include <cstdint>
#include <limits>

/// a + b, held within the int32 range.
inline std::int32_t SumarSaturado(std::int32_t a, std::int32_t b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(sum);
}

/// a - b, held within the int32 range.
inline std::int32_t RestarSaturado(std::int32_t a, std::int32_t b) {
  const std::int64_t difference = static_cast<std::int64_t>(a) - b;
  if (difference > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (difference < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(difference);
}
