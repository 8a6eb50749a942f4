#pragma once
// The farm's pictures: every pixel-art file of the art folder, packed into one atlas image that
// the renderer uploads as a single texture, with each picture's region and pivot. Loading never
// fails as a whole: a broken or missing file is logged with its name (and line) and every
// picture the game needs that did not load is replaced by a magenta and black checker of the
// right size, so the game still starts and the hole is plain to see.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Geometry.h"
#include "host/render/Image.h"

namespace layout {

/// One picture of the atlas.
struct ArtPicture {
  std::string name;
  host::RectI region;       ///< where it lies in the atlas, in atlas pixels
  int pivotX = 0;           ///< the picture's anchor, pixels from the region's left edge
  int pivotY = 0;           ///< pixels from the region's top edge
  bool placeholder = false; ///< true when the art was missing or broken
  /// Width in world units (pixels / ArtCatalog::kPixelsPerUnit).
  float worldWidth() const;
  /// Height in world units.
  float worldHeight() const;
};

class ArtCatalog {
 public:
  /// Pixels of art per world unit: a farm cell (2 x 1 units) is a 64 x 32 pixel diamond.
  static constexpr int kPixelsPerUnit = 32;

  /// The art folder of the source tree (the build's GRANJA_ASSET_DIR plus "/art").
  static std::filesystem::path defaultFolder();

  /// Loads every `*.px` file of `artFolder` (see host/render/PixelArt.h), checks the pictures
  /// the game needs (ArtManifest) and packs the atlas. Runs once at start-up. Every problem is
  /// logged as one error line naming the file and line, or the missing picture; returns how
  /// many there were (0 when all is well). May be called again to reload.
  std::size_t load(const std::filesystem::path& artFolder);

  /// The atlas with every picture; empty before load().
  const host::Image& atlas() const { return atlas_; }
  /// The picture of that name, or nullptr when the catalog has none (not even a placeholder).
  const ArtPicture* find(std::string_view name) const;
  /// The frames `prefix_0`, `prefix_1`, ... up to the first missing number.
  std::vector<const ArtPicture*> frames(std::string_view prefix) const;
  /// Every picture name, in name order.
  std::vector<std::string> names() const;
  /// The problem lines of the last load, as logged.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  host::Image atlas_;
  std::map<std::string, ArtPicture, std::less<>> pictures_;
  std::vector<std::string> problems_;
};

/// A magenta and black checker of the given size (4-pixel squares): what a missing picture shows.
host::Image placeholderImage(int width, int height);

}  // namespace layout
