#pragma once
// A picture in memory: what the layout builds (from pixel-art grids or files) and hands to the
// renderer to become a texture, and what a screenshot reads back.
#include <cstdint>
#include <vector>

#include "host/render/Color.h"

namespace host {

struct Image {
  int width = 0;
  int height = 0;
  /// Row-major RGBA bytes, 4 per pixel, straight alpha, top row first.
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  Color at(int x, int y) const {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void set(int x, int y, Color c) {
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
  }
};

}  // namespace host
