#pragma once
#include <cstdint>

namespace host {

/// An 8-bit RGBA colour with straight (not premultiplied) alpha.
struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color&) const = default;
};

}  // namespace host
