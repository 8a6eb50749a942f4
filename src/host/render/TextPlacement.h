#pragma once
// Where a rendered text of a given size goes inside its command's rectangle. One place for the
// renderers and for whatever asks where a text was drawn, so both round alike.
#include <cmath>

#include "host/render/DrawList.h"
#include "host/render/Geometry.h"

namespace host {

/// The pixels a `width` x `height` rendered text covers, placed in `text.dst` by its alignment
/// on whole pixels (glyph edges stay crisp).
inline RectI placedTextRect(const DrawCommand& text, int width, int height) {
  float x = text.dst.x;
  if (text.align == TextAlign::Center)
    x += (text.dst.w - static_cast<float>(width)) / 2;
  else if (text.align == TextAlign::Right)
    x += text.dst.w - static_cast<float>(width);
  float y = text.dst.y;
  if (text.valign == TextVAlign::Middle)
    y += (text.dst.h - static_cast<float>(height)) / 2;
  else if (text.valign == TextVAlign::Bottom)
    y += text.dst.h - static_cast<float>(height);
  return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), width, height};
}

}  // namespace host
