#pragma once
// Pixel art kept as text: a palette (one character per colour) and named pictures drawn as
// grids of those characters. Files are small, diff well and can be edited in any editor; the
// game turns them into Images at start-up and packs them into one atlas texture.
//
// The format, one statement a line:
//   # a comment (a line whose first non-blank character is '#')
//   palette                      starts palette entries; each following line is
//   G #3a7d2c  grass, dark       <char> <#RRGGBB | #RRGGBBAA | transparent> [description]
//   picture NAME [scale=N] [pivot=X,Y]
//   ..GGGG..                     rows of palette characters, all of the same width
// '.' is transparent in every palette unless a file redefines it. A palette entry holds from
// its line on, for the rest of the file; pictures are cut at the next `palette` or `picture`
// line. Blank lines are ignored. `scale` (1 to 16) repeats every grid cell N x N times; the
// pivot is in pixels of the scaled picture from its top-left corner (default: its centre).
#include <array>
#include <bitset>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Color.h"
#include "host/render/Geometry.h"
#include "host/render/Image.h"

namespace host {

/// Characters to colours. Only printable ASCII other than space and '#' can name a colour.
class PixelPalette {
 public:
  /// A palette that knows only '.', transparent.
  PixelPalette();
  /// True when `c` may name a colour at all (printable ASCII, not space, not '#').
  static bool isUsableChar(char c);
  /// Sets the colour of `c`; false (and nothing changes) when `c` is not usable.
  bool define(char c, Color color);
  /// The colour of `c`, or nullptr when it is not defined.
  const Color* find(char c) const;
  /// Every defined character, in ASCII order.
  std::vector<char> chars() const;

 private:
  std::array<Color, 128> colors_{};
  std::bitset<128> defined_;
};

/// One picture read from pixel-art text, already scaled.
struct PixelPicture {
  std::string name;
  Image image;
  int pivotX = 0;  ///< pixels from the left edge of `image`
  int pivotY = 0;  ///< pixels from the top edge of `image`
  int scale = 1;
  std::string source;  ///< the file (or source name) it came from
  int line = 0;        ///< the line of its `picture` statement
};

/// A problem found while reading pixel art: where it is and what is wrong.
struct PixelArtError {
  std::string source;  ///< file name or source name given to the parser
  int line = 0;        ///< 1-based; 0 when it concerns the whole file
  std::string message;
  /// "source:line: message" (or "source: message" for line 0).
  std::string text() const;
};

/// What a parse or load produced. A broken picture or palette line is reported and skipped;
/// everything else in the same file is still read.
struct PixelArtResult {
  PixelPalette palette;  ///< the palette in force at the end (base plus the file's entries)
  std::vector<PixelPicture> pictures;
  std::vector<PixelArtError> errors;
};

/// Parses pixel-art text. `sourceName` is used in error messages; `base` is the palette in
/// force before the text's own entries (usually the shared palette file).
PixelArtResult parsePixelArt(std::string_view text, const std::string& sourceName,
                             const PixelPalette& base = PixelPalette());

/// Reads and parses one file; a file that cannot be read gives one error naming it.
PixelArtResult loadPixelArtFile(const std::filesystem::path& file,
                                const PixelPalette& base = PixelPalette());

/// Every picture of a folder (or of a single file), by name.
struct PixelArtLibrary {
  std::map<std::string, PixelPicture, std::less<>> pictures;
  std::vector<PixelArtError> errors;
};

/// The file of a folder whose palette every other file of the folder starts from.
inline constexpr std::string_view kSharedPaletteFile = "palette.px";

/// Loads every `*.px` file of `path` (not its subfolders), in name order, with the palette of
/// its `palette.px` (read first) as every file's base palette; or, when `path` is a file, just
/// that file. A missing path, an unreadable file and a picture name used twice are errors (the
/// first picture of a name is kept).
PixelArtLibrary loadPixelArtLibrary(const std::filesystem::path& path);

/// Many pictures in one image, so a renderer uploads one texture.
struct ImageAtlas {
  Image image;
  std::vector<RectI> regions;  ///< one per packed picture, in the order given; empty ones w = 0
};

/// Packs images into rows ("shelves"), tallest first, `padding` transparent pixels between
/// them and around the edge. The atlas is at most `maxWidth` wide unless one picture is wider.
/// Runs at start-up; cost is linear in the pixels copied.
ImageAtlas packAtlas(const std::vector<const Image*>& images, int maxWidth = 1024,
                     int padding = 1);

}  // namespace host
