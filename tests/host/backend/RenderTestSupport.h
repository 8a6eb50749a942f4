#pragma once
// Small helpers for the renderer tests: pictures of known colours, pixel checks with a tolerance
// and a bounding box of the pixels that differ from the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "host/render/Color.h"
#include "host/render/DrawList.h"
#include "host/render/Image.h"

namespace backend_test {

inline constexpr host::Color kRed{255, 0, 0, 255};
inline constexpr host::Color kGreen{0, 255, 0, 255};
inline constexpr host::Color kBlue{0, 0, 255, 255};
inline constexpr host::Color kWhite{255, 255, 255, 255};
inline constexpr host::Color kBlack{0, 0, 0, 255};
inline constexpr host::Color kYellow{255, 255, 0, 255};

inline std::string describe(host::Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

/// Every channel of `actual` within `tolerance` of `expected`.
inline testing::AssertionResult colorNear(host::Color actual, host::Color expected,
                                          int tolerance = 0) {
  const int d[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b,
                   actual.a - expected.a};
  for (int v : d)
    if (std::abs(v) > tolerance)
      return testing::AssertionFailure() << describe(actual) << " is not " << describe(expected)
                                         << " (tolerance " << tolerance << ")";
  return testing::AssertionSuccess();
}

/// A picture of one colour.
inline host::Image solid(int w, int h, host::Color c) {
  host::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.set(x, y, c);
  return image;
}

/// A picture whose pixels are given row by row.
inline host::Image pixels(int w, int h, std::initializer_list<host::Color> rowMajor) {
  host::Image image(w, h);
  int i = 0;
  for (host::Color c : rowMajor) {
    image.set(i % w, i / w, c);
    ++i;
  }
  return image;
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool empty() const { return right < left; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

/// The smallest box holding every pixel that is not `background`.
inline Box inkBox(const host::Image& image, host::Color background) {
  Box box{image.width, image.height, -1, -1};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (!(image.at(x, y) == background)) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  if (box.right < 0) return Box{};
  return box;
}

/// How many pixels are not `background`.
inline int inkCount(const host::Image& image, host::Color background) {
  int n = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (!(image.at(x, y) == background)) ++n;
  return n;
}

inline host::DrawCommand sprite(host::TextureId texture, host::RectF dst) {
  host::DrawCommand c;
  c.kind = host::DrawKind::Sprite;
  c.texture = texture;
  c.dst = dst;
  return c;
}

inline host::DrawCommand rect(host::RectF dst, host::Color color) {
  host::DrawCommand c;
  c.kind = host::DrawKind::Rect;
  c.dst = dst;
  c.color = color;
  return c;
}

inline host::DrawCommand text(host::FontId font, int pixelSize, const std::string& s,
                              host::RectF dst, host::Color color = kWhite) {
  host::DrawCommand c;
  c.kind = host::DrawKind::Text;
  c.font = font;
  c.pixelSize = pixelSize;
  c.text = &s;
  c.dst = dst;
  c.color = color;
  return c;
}

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace backend_test
