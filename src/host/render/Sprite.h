#pragma once
// A picture: a region of a texture, with its size in world units and its pivot. Sprites are
// shared and immutable once made; objects, tile maps and widgets hold them by SpritePtr, and a
// tile of a tile map is just a sprite (tiles compare by identity).
#include <memory>
#include <string>

#include "host/core/Vec.h"
#include "host/render/DrawList.h"
#include "host/render/Geometry.h"

namespace host {

struct Sprite {
  std::string name;                   ///< for log lines and tests
  TextureId texture = kNoTexture;     ///< from Renderer::createTexture
  RectI region;                       ///< the picture's pixels in the texture
  float pixelsPerUnit = 32;           ///< texture pixels per world unit
  Vec2 pivot{0.5f, 0.5f};             ///< 0..1 of the region from its lower-left corner

  /// Size in world units (region size over pixels per unit).
  Vec2 worldSize() const {
    return pixelsPerUnit > 0 ? Vec2{region.w / pixelsPerUnit, region.h / pixelsPerUnit} : Vec2{};
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;
/// A tile of a tile map is a sprite.
using Tile = SpritePtr;

/// Makes a sprite. `pivotFromTopLeftPx` is the pivot in pixels from the region's top-left
/// corner (how pixel-art files give it); the region's centre when omitted.
SpritePtr makeSprite(std::string name, TextureId texture, RectI region, float pixelsPerUnit,
                     const Vec2* pivotFromTopLeftPx = nullptr);

}  // namespace host
