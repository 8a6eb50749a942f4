/*
 * Builds sprites, turning a pivot given in pixels from the top-left into fractions from the
 * lower-left.
 */
#include "host/render/Sprite.h"

namespace host {

SpritePtr makeSprite(std::string name, TextureId texture, RectI region, float pixelsPerUnit,
                     const Vec2* pivotFromTopLeftPx) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->texture = texture;
  s->region = region;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 32;
  // In a 16x32 region, pixel pivot (8, 32) becomes (0.5, 0), the bottom centre.
  if (pivotFromTopLeftPx && region.w > 0 && region.h > 0)
    s->pivot = Vec2{pivotFromTopLeftPx->x / region.w, 1.0f - pivotFromTopLeftPx->y / region.h};
  return s;
}

}  // namespace host
