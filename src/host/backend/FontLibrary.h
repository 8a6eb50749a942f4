#pragma once
// The fonts a renderer knows. A font file is read once into memory; each pixel size it is asked
// for is opened from that memory the first time it is needed and kept.
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/render/DrawList.h"

namespace host::sdl {

class FontLibrary {
 public:
  /// Largest pixel size served; larger requests are drawn at this size.
  static constexpr int kMaxPixelSize = 512;

  FontLibrary();  // starts SDL_ttf (reference counted)
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Reads and checks a TrueType file; the same file twice gives the same id. kNoFont and an
  /// error line naming the file when it is missing or not a font.
  FontId load(const std::filesystem::path& ttf);
  /// The font at a pixel size (clamped to 1..kMaxPixelSize), opened on first use; nullptr for
  /// an unknown id or when the size cannot be opened (reported once per font and size).
  TTF_Font* at(FontId font, int pixelSize);
  /// The file a font came from, for messages ("" for an unknown id).
  std::string fileOf(FontId font) const;

 private:
  struct Font {
    std::filesystem::path file;
    std::vector<std::uint8_t> bytes;                  // TTF_Font reads from here while open
    std::vector<std::pair<int, TTF_Font*>> sizes;     // few per font: a flat list is fastest
  };
  static TTF_Font* open(const Font& font, int pixelSize);

  bool ttfReady_ = false;
  std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace host::sdl
