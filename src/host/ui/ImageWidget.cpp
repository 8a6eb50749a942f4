/*
 * Draws a picture or plain colour as one command. The widget's local rectangle and the sprite's
 * texture region are cut by the same fill share, so a partial fill reveals the picture instead of
 * squeezing it, and only then is the rectangle mapped to the screen and the tint applied.
 */
#include "host/ui/ImageWidget.h"

#include <algorithm>
#include <cmath>

#include "host/ui/RectLayout.h"

namespace host {

Color multiply(Color a, Color b) {
  // Adding 127 rounds to nearest, so 255 leaves the other channel exactly as it was; 128 with 128
  // gives 16511 / 255 = 64.
  auto m = [](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>((unsigned(x) * unsigned(y) + 127) / 255);
  };
  return Color{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void ImageWidget::setAlpha(float alpha) {
  color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

void ImageWidget::draw(WidgetDrawContext& ctx) const {
  if (sprite && sprite->texture == kNoTexture) return;  // its texture failed (already logged)
  RectF local = rect().localRect();
  RectI src = sprite ? sprite->region : RectI{};
  if (fill != FillMethod::None) {
    // Clamp lets NaN through, so a fill amount that is not finite counts as empty.
    const float amount = std::clamp(std::isfinite(fillAmount) ? fillAmount : 0.0f, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fill == FillMethod::Vertical) {
      const float h = local.h * amount;
      if (fillFromEnd) local.y += local.h - h;  // from the top down
      local.h = h;
      // At 0.25, a 40-unit rectangle keeps 10 units and a 64-row region keeps 16 rows.
      const int sh = static_cast<int>(std::lround(src.h * amount));
      if (!fillFromEnd) src.y += src.h - sh;  // texture rows run top-down: keep the bottom
      src.h = sh;
    } else {
      const float w = local.w * amount;
      if (fillFromEnd) local.x += local.w - w;
      local.w = w;
      const int sw = static_cast<int>(std::lround(src.w * amount));
      if (fillFromEnd) src.x += src.w - sw;
      src.w = sw;
    }
  }
  DrawCommand cmd;
  toScreen(local, ctx.pose, ctx.map, cmd.dst, cmd.rotationDeg);
  cmd.color = fadeColor(multiply(color, stateTint), ctx.pose.alpha);
  if (cmd.color.a == 0 || cmd.dst.w <= 0 || cmd.dst.h <= 0) return;
  if (sprite) {
    // A thin fill can round to no texels at all, as 0.005 of 64 does.
    if (src.w <= 0 || src.h <= 0) return;
    cmd.kind = DrawKind::Sprite;
    cmd.texture = sprite->texture;
    cmd.src = src;
    cmd.flipX = flipX;
    cmd.flipY = flipY;
  } else {
    cmd.kind = DrawKind::Rect;
  }
  ctx.list.push(cmd);
}

}  // namespace host
