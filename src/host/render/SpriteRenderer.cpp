/*
 * Turns a sprite at a world pose into a draw command, and tells which points it covers and which
 * of two pictures lies on top. appendDraw() maps the rectangle out to the screen, while
 * coversWorldPoint() brings the point back into the sprite's frame; both build the rectangle from
 * the same flipped pivot, so they must change together. The scene's list holds the component from
 * attach to detach.
 */
#include "host/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "host/scene/Scene.h"
#include "host/ui/Widget.h"

namespace host {

void SpriteRenderer::setAlpha(float alpha) {
  color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255));
}

bool SpriteRenderer::appendDraw(const WorldPose& pose, const ScreenMapping& map, SizeI screen,
                                DrawList& list) const {
  if (!sprite || sprite->texture == kNoTexture || sprite->region.w <= 0 || sprite->region.h <= 0)
    return false;
  const Vec2 size = sprite->worldSize();
  // The picture's rectangle around its pivot, mirrored around the pivot when flipped.
  const float px = flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
  const float py = flipY ? 1 - sprite->pivot.y : sprite->pivot.y;
  const RectF local{-px * size.x, -py * size.y, size.x, size.y};
  DrawCommand cmd;
  cmd.kind = DrawKind::Sprite;
  Widget::toScreen(local, pose, map, cmd.dst, cmd.rotationDeg);
  // Cull what lies wholly off screen, with room for any turn: half of w + h is at least the
  // half diagonal.
  const float reach = 0.5f * (cmd.dst.w + cmd.dst.h);
  const float cx = cmd.dst.x + cmd.dst.w * 0.5f, cy = cmd.dst.y + cmd.dst.h * 0.5f;
  // For a 30 x 40 picture the reach is 35 and the half diagonal 25, so no angle brings a culled
  // picture into view.
  if (cx + reach < 0 || cy + reach < 0 || cx - reach > screen.w || cy - reach > screen.h)
    return false;
  cmd.color = fadeColor(color, pose.alpha);
  if (cmd.color.a == 0) return false;
  cmd.texture = sprite->texture;
  cmd.src = sprite->region;
  // A flip and a negative scale cancel out; only one of them alone mirrors.
  cmd.flipX = flipX != (pose.scale.x < 0);
  cmd.flipY = flipY != (pose.scale.y < 0);
  list.push(cmd);
  return true;
}

bool SpriteRenderer::coversWorldPoint(Vec2 world) const {
  if (!sprite || sprite->region.w <= 0 || sprite->region.h <= 0) return false;
  const WorldPose pose = object().worldPose();
  // A zero scale covers nothing, and would be a division by zero below.
  if (pose.scale.x == 0 || pose.scale.y == 0) return false;
  // Into the picture's own unscaled, unturned frame around its pivot.
  const float turn = -pose.rotation * 3.14159265358979f / 180.0f;
  const float dx = world.x - pose.position.x, dy = world.y - pose.position.y;
  const float lx = (dx * std::cos(turn) - dy * std::sin(turn)) / pose.scale.x;
  const float ly = (dx * std::sin(turn) + dy * std::cos(turn)) / pose.scale.y;
  const Vec2 size = sprite->worldSize();
  const float px = flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
  const float py = flipY ? 1 - sprite->pivot.y : sprite->pivot.y;
  const float left = -px * size.x, bottom = -py * size.y;
  // Left and bottom edges count, right and top do not, so pictures sharing an edge never both
  // claim it.
  return lx >= left && lx < left + size.x && ly >= bottom && ly < bottom + size.y;
}

bool SpriteRenderer::drawnOver(const SpriteRenderer& a, const SpriteRenderer& b) {
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  return a.object().worldPose().position.y < b.object().worldPose().position.y;
}

void SpriteRenderer::onAttach() { scene().spriteRenderers().add(this); }
void SpriteRenderer::onDetach() { scene().spriteRenderers().remove(this); }

}  // namespace host
