/*
 * Builds a rescaled copy of the art atlas and hands out its sprites by name. The constructor
 * scales each picture, packs the copies into one texture and fills the map; lookups try that map
 * first and otherwise ask the scene assets.
 */
#include "layout/content/WorldPictures.h"

#include "host/render/Image.h"
#include "host/render/PixelArt.h"
#include "host/render/Renderer.h"
#include "layout/Scenes.h"
#include "layout/art/ArtCatalog.h"

namespace layout::farm {
namespace {

// One picture of the atlas, scaled by num / den with nearest-neighbour sampling.
host::Image scaledCopy(const host::Image& atlas, const host::RectI& region, int num, int den) {
  host::Image out(region.w * num / den, region.h * num / den);
  // Each output pixel reads back into the source, rounding down so it stays inside the region: at
  // 3 / 2, x = 0, 1, 2, 3 read 0, 0, 1, 2.
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.set(x, y, atlas.at(region.x + x * den / num, region.y + y * den / num));
  return out;
}

}  // namespace

WorldPictures::WorldPictures(const SceneAssets& assets, host::Renderer& renderer, int num, int den) : assets_(assets) {
  const ArtCatalog& art = assets.art;
  const std::vector<std::string> names = art.names();
  std::vector<host::Image> scaled;
  scaled.reserve(names.size());
  for (const std::string& name : names) scaled.push_back(scaledCopy(art.atlas(), art.find(name)->region, num, den));
  std::vector<const host::Image*> images;
  // Pointers are taken only once `scaled` has stopped growing, and in the order of `names`, so
  // regions[i] below matches names[i].
  for (const host::Image& i : scaled) images.push_back(&i);
  const host::ImageAtlas packed = host::packAtlas(images, 2048);
  const host::TextureId texture = renderer.createTexture(packed.image, "world art x1.5");
  if (texture == host::kNoTexture) return;  // the art as it is stands in
  // Density scales with the pixels, so world sizes hold: at 3 / 2, a 64-pixel picture becomes 96
  // at 48 per unit, still 2 units wide.
  const float pixelsPerUnit = static_cast<float>(ArtCatalog::kPixelsPerUnit) * static_cast<float>(num) / den;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const ArtPicture& p = *art.find(names[i]);
    const host::Vec2 pivot{static_cast<float>(p.pivotX * num) / den, static_cast<float>(p.pivotY * num) / den};
    sprites_.emplace(names[i], host::makeSprite(names[i], texture, packed.regions[i], pixelsPerUnit, &pivot));
  }
}

host::SpritePtr WorldPictures::sprite(std::string_view name) const {
  if (auto found = sprites_.find(name); found != sprites_.end()) return found->second;
  return assets_.sprite(name);
}

std::vector<host::SpritePtr> WorldPictures::frames(std::string_view prefix) const {
  std::vector<host::SpritePtr> out;
  // The catalog decides which frames exist; sprite() then picks the scaled one or the fallback.
  for (const ArtPicture* p : assets_.art.frames(prefix)) out.push_back(sprite(p->name));
  if (out.empty()) return assets_.frames(prefix);  // says what is missing
  return out;
}

}  // namespace layout::farm
