#pragma once
// The farm's world pictures drawn one to one at the farm camera's zoom. The camera shows 48
// screen pixels per world unit on a 720-pixel high screen, one and a half times the art's 32,
// and a software renderer draws scaled pictures several times slower than plain copies (a full
// farm took 20 ms a frame instead of 4). So the layout keeps a copy of the art scaled by 3/2 in
// a texture of its own: every art pixel is a 2 x 2 block, which becomes an exact 3 x 3 block,
// and each sprite keeps its size in the world (48 pixels per unit). Screen widgets keep using the
// art as it is.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Sprite.h"

namespace host {
class Renderer;
}

namespace layout {
class SceneAssets;
}

namespace layout::farm {

class WorldPictures {
 public:
  /// Scales every picture of `assets` by numerator / denominator (nearest neighbour, each
  /// picture on its own so the blocks stay whole) and uploads them as one texture of
  /// `renderer`. When the upload fails the art as it is stands in (logged by the renderer).
  WorldPictures(const SceneAssets& assets, host::Renderer& renderer, int numerator = 3, int denominator = 2);

  /// The scaled picture of that name, or the art's own (with its error line) when there is none.
  host::SpritePtr sprite(std::string_view name) const;
  /// The frames name_0, name_1, ... in order.
  std::vector<host::SpritePtr> frames(std::string_view prefix) const;

 private:
  const SceneAssets& assets_;
  std::map<std::string, host::SpritePtr, std::less<>> sprites_;
};

}  // namespace layout::farm
