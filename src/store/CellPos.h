#pragma once
// A grid cell: three signed 32-bit integers. The farm's plots all have z = 0.
#include <cstdint>

struct CellPos {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t z = 0;

  bool operator==(const CellPos&) const = default;
};
