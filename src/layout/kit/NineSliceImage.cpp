/*
 * Cuts a sprite into a 3 x 3 grid and pushes one draw command for each piece that has an area.
 * Source cuts are in texture pixels and destination cuts in local units, with `scale` joining the
 * two. The face rectangle starts from the same borders, unless the rim gives its own.
 */
#include "layout/kit/NineSliceImage.h"

#include <algorithm>

#include "host/ui/RectLayout.h"

namespace layout::farm {

host::RectF NineSliceImage::faceRect() const {
  const host::RectF local = rect().localRect();
  // A rim of 0 counts as given; only a negative one falls back to the border. Capping each side at
  // half keeps the face from getting a negative size.
  auto side = [this](int given, int fallback, float half) {
    return std::clamp((given >= 0 ? given : fallback) * scale, 0.0f, std::max(half, 0.0f));
  };
  const float left = side(rim.left, border, local.w / 2), right = side(rim.right, border, local.w / 2);
  const float top = side(rim.top, borderTopBottom, local.h / 2);
  const float bottom = side(rim.bottom, borderTopBottom, local.h / 2);
  return {local.x + left, local.y + bottom, local.w - left - right, local.h - top - bottom};
}

void NineSliceImage::draw(host::WidgetDrawContext& ctx) const {
  if (!sprite || fill != host::FillMethod::None) {
    host::ImageWidget::draw(ctx);
    return;
  }
  if (sprite->texture == host::kNoTexture) return;  // its texture failed (already logged)
  const host::RectI region = sprite->region;
  const host::RectF local = rect().localRect();
  const host::Color tint = host::fadeColor(host::multiply(color, stateTint), ctx.pose.alpha);
  if (tint.a == 0 || local.w <= 0 || local.h <= 0) return;

  // Source cuts in texture pixels (rows run top-down) and destination cuts in local units (y up).
  const int cutX = std::clamp(border, 0, region.w / 2);
  const int cutY = std::clamp(borderTopBottom, 0, region.h / 2);
  // In a box 20 units wide, a cut of 8 pixels at scale 2 gives min(16, 10) = 10: the corners
  // shrink to meet, and the middle column, 0 wide, is skipped below.
  const float bx = std::min(cutX * scale, local.w / 2), by = std::min(cutY * scale, local.h / 2);
  const int sx[4] = {0, cutX, region.w - cutX, region.w};
  const int sy[4] = {0, cutY, region.h - cutY, region.h};
  const float dx[4] = {local.x, local.x + bx, local.x + local.w - bx, local.x + local.w};
  const float dyTop[4] = {local.y + local.h, local.y + local.h - by, local.y + by, local.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const host::RectI src{region.x + sx[col], region.y + sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      // dyTop runs downwards from the top edge, so entry row + 1 is the piece's lower edge.
      const host::RectF piece{dx[col], dyTop[row + 1], dx[col + 1] - dx[col], dyTop[row] - dyTop[row + 1]};
      if (src.w <= 0 || src.h <= 0 || piece.w <= 0 || piece.h <= 0) continue;
      host::DrawCommand cmd;
      cmd.kind = host::DrawKind::Sprite;
      toScreen(piece, ctx.pose, ctx.map, cmd.dst, cmd.rotationDeg);
      cmd.texture = sprite->texture;
      cmd.src = src;
      cmd.color = tint;
      ctx.list.push(cmd);
    }
  }
}

}  // namespace layout::farm
