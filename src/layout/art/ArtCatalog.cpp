/*
 * Turns a folder of pixel-art files into one atlas image plus a table of named regions and pivots.
 * load() reads the files, compares them with the manifest, fills gaps with placeholders, packs
 * everything and only then fills the table that find(), frames() and names() read. Pointers handed
 * out by find() and frames() point into that table, so another load() makes them dangle.
 */
#include "layout/art/ArtCatalog.h"

#include <algorithm>

#include "host/Log.h"
#include "host/render/PixelArt.h"
#include "layout/art/ArtManifest.h"

namespace layout {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kAtlasPadding = 1;  // keeps neighbours from bleeding in when a renderer filters

std::string sizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

float ArtPicture::worldWidth() const {
  return static_cast<float>(region.w) / ArtCatalog::kPixelsPerUnit;
}

float ArtPicture::worldHeight() const {
  return static_cast<float>(region.h) / ArtCatalog::kPixelsPerUnit;
}

std::filesystem::path ArtCatalog::defaultFolder() {
  return std::filesystem::path(GRANJA_ASSET_DIR) / "art";
}

host::Image placeholderImage(int width, int height) {
  // At least 1 x 1, so a zero or negative size still gives an image to pack.
  host::Image image(std::max(width, 1), std::max(height, 1));
  // Integer division makes the squares: at y 0, x 0 to 3 give 0 (magenta) and x 4 to 7 give 1
  // (black).
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      image.set(x, y, ((x / 4 + y / 4) % 2 == 0) ? host::Color{255, 0, 255, 255}
                                                 : host::Color{0, 0, 0, 255});
  return image;
}

std::size_t ArtCatalog::load(const std::filesystem::path& artFolder) {
  // Start from nothing, so a reload keeps no pictures or problem lines from the load before.
  atlas_ = host::Image();
  pictures_.clear();
  problems_.clear();
  const auto problem = [this](std::string text) {
    host::log::error(text);
    problems_.push_back(std::move(text));
  };

  host::PixelArtLibrary library = host::loadPixelArtLibrary(artFolder);
  for (const host::PixelArtError& e : library.errors) problem("Art: " + e.text());

  // Pictures in name order keep the atlas the same from run to run.
  std::vector<host::Image> images;
  // entries[i] and images[i] describe the same picture; both lists must grow together, because the
  // packed regions are matched to entries by index.
  std::vector<ArtPicture> entries;
  images.reserve(library.pictures.size() + artManifest().size());
  for (auto& [name, picture] : library.pictures) {
    entries.push_back(ArtPicture{name, {}, picture.pivotX, picture.pivotY, false});
    // The pixels move out of the library here, so the size check below has to read them from
    // images, not from the library.
    images.push_back(std::move(picture.image));
  }
  for (const PictureNeed& need : artManifest()) {
    auto found = library.pictures.find(need.name);
    if (found == library.pictures.end()) {
      problem("Art: picture '" + std::string(need.name) + "' is missing from " +
              artFolder.string() + "; showing a placeholder");
      entries.push_back(ArtPicture{std::string(need.name), {}, need.pivotX, need.pivotY, true});
      images.push_back(placeholderImage(need.width, need.height));
      continue;
    }
    const host::PixelPicture& p = found->second;
    // The first loop added one image per library picture in map order, and placeholders come after
    // them, so a picture's position in the map is also its index in images.
    const auto index = static_cast<std::size_t>(std::distance(library.pictures.begin(), found));
    const host::Image& drawn = images[index];
    // A mismatch is only reported: the picture is kept with its own size and pivot. A wrong size
    // hides a wrong pivot, so one picture adds at most one line here per manifest entry.
    if (drawn.width != need.width || drawn.height != need.height)
      problem("Art: " + p.source + ":" + std::to_string(p.line) + ": picture '" + p.name +
              "' is " + sizeText(drawn.width, drawn.height) + ", the game expects " +
              sizeText(need.width, need.height));
    else if (p.pivotX != need.pivotX || p.pivotY != need.pivotY)
      problem("Art: " + p.source + ":" + std::to_string(p.line) + ": picture '" + p.name +
              "' has its pivot at " + std::to_string(p.pivotX) + "," + std::to_string(p.pivotY) +
              ", the game expects " + std::to_string(need.pivotX) + "," +
              std::to_string(need.pivotY));
  }

  std::vector<const host::Image*> pointers;
  pointers.reserve(images.size());
  // These point into images, which must not grow or be moved from until packing is done.
  for (const host::Image& img : images) pointers.push_back(&img);
  host::ImageAtlas packed = host::packAtlas(pointers, kAtlasWidth, kAtlasPadding);
  atlas_ = std::move(packed.image);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].region = packed.regions[i];
    // The key is a copy of its own, because the entry that holds the name is moved away in the
    // next statement.
    std::string key = entries[i].name;
    pictures_.emplace(std::move(key), std::move(entries[i]));
  }
  host::log::info("Art: " + std::to_string(pictures_.size()) + " pictures in a " +
                  sizeText(atlas_.width, atlas_.height) + " atlas");
  return problems_.size();
}

const ArtPicture* ArtCatalog::find(std::string_view name) const {
  auto found = pictures_.find(name);
  return found == pictures_.end() ? nullptr : &found->second;
}

std::vector<const ArtPicture*> ArtCatalog::frames(std::string_view prefix) const {
  std::vector<const ArtPicture*> out;
  for (int i = 0;; ++i) {
    // Numbering has to start at 0 without gaps: with _0, _1 and _3 present, two frames come back.
    const ArtPicture* frame = find(std::string(prefix) + "_" + std::to_string(i));
    if (frame == nullptr) break;
    out.push_back(frame);
  }
  return out;
}

std::vector<std::string> ArtCatalog::names() const {
  std::vector<std::string> out;
  out.reserve(pictures_.size());
  for (const auto& entry : pictures_) out.push_back(entry.first);
  return out;
}

}  // namespace layout
