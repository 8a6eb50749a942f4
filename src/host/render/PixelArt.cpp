/*
 * Turns text grids into scaled RGBA images, gathers them by name and packs images into one atlas.
 * Text goes line by line through Parser, whose mode decides whether a line is a palette entry or a
 * pixel row; a picture is collected in a pending record and becomes an image only when the next
 * statement or the end of the text closes it. Problems in the text are collected as errors beside
 * the results, and reading goes on. The folder loader parses the shared palette file first,
 * because its final palette is the base for the other files.
 */
#include "host/render/PixelArt.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <system_error>

namespace host {

namespace {

constexpr int kMaxScale = 16;
constexpr int kMaxPictureSide = 4096;  // pixels, after scaling: far above anything we draw

// The carriage return counts as blank so that lines ending in CR LF, which are split at the line
// feed only, read the same as plain ones. The result is a view into the caller's text and lives no
// longer than it.
std::string_view trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

/// Splits off the first blank-separated word of `s` (which is left holding the rest).
std::string_view nextWord(std::string_view& s) {
  // Leading blanks go first, so an empty word means that nothing was left. Both cuts are trimmed,
  // which lets callers loop until the rest is empty.
  s = trim(s);
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view word = s.substr(0, end);
  s = trim(s.substr(end));
  return word;
}

// The keyword must be the whole line or be followed by a blank, so a pixel row such as "pictures"
// is not taken for a statement. The length is compared before the next character is read.
bool startsWithKeyword(std::string_view line, std::string_view keyword) {
  if (line.substr(0, keyword.size()) != keyword) return false;
  return line.size() == keyword.size() || line[keyword.size()] == ' ' ||
         line[keyword.size()] == '\t';
}

// The number must fill the whole text: "12" gives 12, while "12x", "+3", an empty text and a value
// too large for int give nothing. A minus sign is accepted, so callers check the range themselves.
std::optional<int> parseInt(std::string_view s) {
  int value = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> parseColor(std::string_view s) {
  if (s == "transparent") return Color{0, 0, 0, 0};
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  // Alpha starts at 255 and is overwritten only by the nine-character form. "#3a7d2c" has 7
  // characters, so the loop runs for i = 0 to 2 and stops at i = 3, where 3 * 2 + 1 is no longer
  // below 7; "3a" becomes 3 * 16 + 10 = 58.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = hexDigit(s[1 + i * 2]);
    const int lo = hexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Color{bytes[0], bytes[1], bytes[2], bytes[3]};
}

bool isNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || c == '-';
}

std::string describeChar(char c) {
  // Going through unsigned char keeps bytes above 127 positive, so such a byte prints as 0xe9 and
  // not as a sign-extended 0xffffffe9. Blanks and control characters take the hex form too, as
  // quotes would not make them visible.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 33 && u < 127) return std::string("'") + c + "'";
  std::ostringstream out;
  out << "byte 0x" << std::hex << static_cast<int>(u);
  return out.str();
}

/// Reads the text line by line, keeping the state of the palette and the picture in progress.
class Parser {
 public:
  Parser(const std::string& source, const PixelPalette& base) : source_(source) {
    result_.palette = base;
  }

  PixelArtResult run(std::string_view text) {
    int lineNumber = 0;
    std::size_t pos = 0;
    // The comparison includes the end of the text, so a last line without a line feed is handled
    // as well. Text that ends in a line feed, or is empty, yields one more empty line, which
    // handleLine ignores. After the last line pos is size + 1, which ends the loop.
    while (pos <= text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      ++lineNumber;
      handleLine(trim(text.substr(pos, end - pos)), lineNumber);
      pos = end + 1;
    }
    finishPicture();
    // The result is moved out, so a Parser is good for one run.
    return std::move(result_);
  }

 private:
  enum class Mode { Start, Palette, Picture };

  // The picture being read. Its rows stay as characters until finishPicture, and the pivot stays
  // unset when not given because its default needs the final size. Once broken is set, further
  // rows are skipped without a message and the picture is dropped.
  struct Pending {
    std::string name;
    int scale = 1;
    std::optional<int> pivotX, pivotY;
    int line = 0;
    std::vector<std::string> rows;
    bool broken = false;
  };

  void error(int line, std::string message) {
    result_.errors.push_back({source_, line, std::move(message)});
  }

  void handleLine(std::string_view line, int number) {
    // Comments are dropped before the mode is looked at, so a '#' line may stand between palette
    // entries or pixel rows without ending either. This is also why '#' cannot name a colour: a
    // row starting with it would vanish.
    if (line.empty() || line.front() == '#') return;
    if (startsWithKeyword(line, "palette")) {
      // The open picture is closed before the mode changes, so its cells are coloured before any
      // new palette entry can alter the colours they were checked against.
      finishPicture();
      mode_ = Mode::Palette;
      if (!trim(line.substr(7)).empty()) error(number, "'palette' takes nothing after it");
      return;
    }
    if (startsWithKeyword(line, "picture")) {
      finishPicture();
      startPicture(line.substr(7), number);
      return;
    }
    switch (mode_) {
      case Mode::Start:
        error(number, "a pixel row outside a picture (expected 'palette' or 'picture')");
        mode_ = Mode::Picture;  // report once, then treat what follows as a broken picture
        pending_ = Pending{};
        pending_->broken = true;
        break;
      case Mode::Palette: paletteEntry(line, number); break;
      case Mode::Picture: pictureRow(line, number); break;
    }
  }

  // A faulty entry is reported and skipped on its own, leaving the palette unchanged. Text after
  // the colour is never looked at, which is what allows a free description there.
  void paletteEntry(std::string_view line, int number) {
    const char c = line.front();
    if (!PixelPalette::isUsableChar(c)) {
      error(number, describeChar(c) + " cannot name a colour (use printable ASCII, not '#')");
      return;
    }
    if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) {
      error(number, "a palette entry is one character, a space and a colour");
      return;
    }
    std::string_view rest = line.substr(1);
    const std::string_view colourText = nextWord(rest);
    const std::optional<Color> colour = parseColor(colourText);
    if (!colour) {
      error(number, "bad colour '" + std::string(colourText) + "' for '" + c +
                        "' (expected #RRGGBB, #RRGGBBAA or transparent)");
      return;
    }
    const auto index = static_cast<std::size_t>(c);
    // Zero means not yet defined, as line numbers start at 1. Only this text's entries are
    // recorded, so a file may override a colour of its base palette once, '.' included, but a
    // second entry for the same character is an error and the first one holds.
    if (definedHere_[index] != 0) {
      error(number, std::string("colour '") + c + "' defined twice in this file (first at line " +
                        std::to_string(definedHere_[index]) + ")");
      return;
    }
    definedHere_[index] = number;
    result_.palette.define(c, *colour);
  }

  void startPicture(std::string_view rest, int number) {
    mode_ = Mode::Picture;
    pending_ = Pending{};
    pending_->line = number;
    const std::string_view name = nextWord(rest);
    if (name.empty()) {
      error(number, "'picture' needs a name");
      pending_->broken = true;
      return;
    }
    if (!std::all_of(name.begin(), name.end(), isNameChar)) {
      error(number, "picture name '" + std::string(name) +
                        "' may only hold letters, digits, '_' and '-'");
      pending_->broken = true;
      return;
    }
    pending_->name = std::string(name);
    // Settings may come in any order, and a repeated one overwrites the earlier value. The first
    // bad one stops the loop, so a picture reports a single fault.
    while (!rest.empty()) {
      const std::string_view attribute = nextWord(rest);
      if (!parseAttribute(attribute, number)) {
        pending_->broken = true;
        return;
      }
    }
  }

  bool parseAttribute(std::string_view attribute, int number) {
    const std::string where = " of picture '" + pending_->name + "'";
    if (attribute.substr(0, 6) == "scale=") {
      const std::optional<int> scale = parseInt(attribute.substr(6));
      if (!scale || *scale < 1 || *scale > kMaxScale) {
        error(number, "bad scale '" + std::string(attribute.substr(6)) + "'" + where +
                          " (expected a whole number from 1 to " + std::to_string(kMaxScale) +
                          ")");
        return false;
      }
      pending_->scale = *scale;
      return true;
    }
    if (attribute.substr(0, 6) == "pivot=") {
      const std::string_view value = attribute.substr(6);
      const std::size_t comma = value.find(',');
      std::optional<int> x, y;
      if (comma != std::string_view::npos) {
        x = parseInt(value.substr(0, comma));
        y = parseInt(value.substr(comma + 1));
      }
      // A pivot may be negative or lie outside the picture; it is not compared with the picture's
      // size, which is still unknown here.
      if (!x || !y || std::abs(*x) > kMaxPictureSide || std::abs(*y) > kMaxPictureSide) {
        error(number, "bad pivot '" + std::string(value) + "'" + where + " (expected X,Y)");
        return false;
      }
      pending_->pivotX = x;
      pending_->pivotY = y;
      return true;
    }
    error(number, "unknown setting '" + std::string(attribute) + "'" + where +
                      " (expected scale=N or pivot=X,Y)");
    return false;
  }

  void pictureRow(std::string_view row, int number) {
    if (!pending_ || pending_->broken) return;  // the first fault of a picture is enough
    Pending& p = *pending_;
    const std::string where = " of picture '" + p.name + "'";
    for (std::size_t col = 0; col < row.size(); ++col) {
      const char c = row[col];
      if (c == ' ' || c == '\t') {
        error(number, "a blank at column " + std::to_string(col + 1) + " in row " +
                          std::to_string(p.rows.size() + 1) + where +
                          " (rows are unbroken palette characters)");
        p.broken = true;
        return;
      }
      // Checking each character on arrival is what lets finishPicture use the colour lookup
      // without a null test.
      if (result_.palette.find(c) == nullptr) {
        error(number, "unknown colour " + describeChar(c) + " at column " +
                          std::to_string(col + 1) + " in row " + std::to_string(p.rows.size() + 1) +
                          where);
        p.broken = true;
        return;
      }
    }
    if (!p.rows.empty() && row.size() != p.rows.front().size()) {
      error(number, "row " + std::to_string(p.rows.size() + 1) + where + " is " +
                        std::to_string(row.size()) + " wide, the first row is " +
                        std::to_string(p.rows.front().size()) + " (ragged rows)");
      p.broken = true;
      return;
    }
    // The limit is in grid cells, before scaling: at scale 16 it is 4096 / 16 = 256 cells a side.
    // The row at hand is counted with + 1 because it has not been stored yet. Keeping to it also
    // keeps the size products in finishPicture small enough for int.
    const std::size_t limit = static_cast<std::size_t>(kMaxPictureSide / p.scale);
    if (row.size() > limit || p.rows.size() + 1 > limit) {
      error(number, "picture '" + p.name + "' is larger than " + std::to_string(kMaxPictureSide) +
                        " pixels");
      p.broken = true;
      return;
    }
    p.rows.emplace_back(row);
  }

  // Closes the open picture, if there is one, and may be called when there is none. The record is
  // taken out and reset first, so whichever way this returns, no picture is left open and none can
  // be added twice.
  void finishPicture() {
    if (!pending_) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    if (p.broken) return;
    if (p.rows.empty()) {
      error(p.line, "picture '" + p.name + "' has no rows");
      return;
    }
    const int gridW = static_cast<int>(p.rows.front().size());
    const int gridH = static_cast<int>(p.rows.size());
    PixelPicture picture;
    picture.name = p.name;
    picture.scale = p.scale;
    picture.source = source_;
    picture.line = p.line;
    picture.image = Image(gridW * p.scale, gridH * p.scale);
    for (int gy = 0; gy < gridH; ++gy) {
      for (int gx = 0; gx < gridW; ++gx) {
        const Color c = *result_.palette.find(p.rows[gy][gx]);
        // Each cell fills a block of scale by scale pixels: at scale 3, the cell in column 2
        // covers pixel columns 6 to 8.
        for (int dy = 0; dy < p.scale; ++dy)
          for (int dx = 0; dx < p.scale; ++dx)
            picture.image.set(gx * p.scale + dx, gy * p.scale + dy, c);
      }
    }
    // The default centre is found after scaling and rounds down: 7 cells at scale 3 are 21 pixels
    // wide, which gives a pivot of 10.
    picture.pivotX = p.pivotX.value_or(picture.image.width / 2);
    picture.pivotY = p.pivotY.value_or(picture.image.height / 2);
    result_.pictures.push_back(std::move(picture));
  }

  std::string source_;
  PixelArtResult result_;
  Mode mode_ = Mode::Start;
  std::optional<Pending> pending_;
  std::array<int, 128> definedHere_{};  // line of each character's entry in this text
};

}  // namespace

PixelPalette::PixelPalette() { define('.', Color{0, 0, 0, 0}); }

bool PixelPalette::isUsableChar(char c) {
  // The cast makes bytes above 127 fail the upper bound whether char is signed or not. Characters
  // that pass are therefore valid indexes into the 128-entry tables.
  const auto u = static_cast<unsigned char>(c);
  return u > 32 && u < 127 && c != '#';
}

bool PixelPalette::define(char c, Color color) {
  if (!isUsableChar(c)) return false;
  const auto index = static_cast<std::size_t>(c);
  colors_[index] = color;
  defined_.set(index);
  return true;
}

const Color* PixelPalette::find(char c) const {
  const auto u = static_cast<unsigned char>(c);
  // The range is tested before the bitset, whose test throws on an index past its end. The defined
  // bit is needed because unset slots hold Color's default, opaque white, which is also a legal
  // colour. The pointer leads into this palette and later shows any redefinition.
  if (u >= 128 || !defined_.test(u)) return nullptr;
  return &colors_[u];
}

std::vector<char> PixelPalette::chars() const {
  std::vector<char> out;
  for (std::size_t i = 0; i < 128; ++i)
    if (defined_.test(i)) out.push_back(static_cast<char>(i));
  return out;
}

std::string PixelArtError::text() const {
  if (line <= 0) return source + ": " + message;
  return source + ":" + std::to_string(line) + ": " + message;
}

PixelArtResult parsePixelArt(std::string_view text, const std::string& sourceName,
                             const PixelPalette& base) {
  return Parser(sourceName, base).run(text);
}

PixelArtResult loadPixelArtFile(const std::filesystem::path& file, const PixelPalette& base) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    PixelArtResult result;
    result.palette = base;
    result.errors.push_back({name, 0, "no such pixel-art file"});
    return result;
  }
  // Binary mode hands the bytes over unchanged; the parser strips carriage returns itself.
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) {
    PixelArtResult result;
    result.palette = base;
    result.errors.push_back({name, 0, "cannot read the file"});
    return result;
  }
  return parsePixelArt(text.str(), name, base);
}

namespace {

// Moves the errors and pictures over but leaves the palette alone. The first picture of a name
// stays and a later one is only reported, so the order of the calls decides which one wins.
void addPictures(PixelArtLibrary& library, PixelArtResult&& result) {
  for (PixelArtError& e : result.errors) library.errors.push_back(std::move(e));
  for (PixelPicture& picture : result.pictures) {
    auto found = library.pictures.find(picture.name);
    if (found != library.pictures.end()) {
      library.errors.push_back({picture.source, picture.line,
                                "picture '" + picture.name + "' is already defined at " +
                                    found->second.source + ":" +
                                    std::to_string(found->second.line)});
      continue;
    }
    // The key is a copy made beforehand, since the picture that holds the name is moved away in
    // the same call.
    std::string key = picture.name;
    library.pictures.emplace(std::move(key), std::move(picture));
  }
}

}  // namespace

PixelArtLibrary loadPixelArtLibrary(const std::filesystem::path& path) {
  PixelArtLibrary library;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) {
    addPictures(library, loadPixelArtFile(path));
    return library;
  }
  if (!std::filesystem::is_directory(path, ec)) {
    library.errors.push_back({path.string(), 0, "no such pixel-art file or folder"});
    return library;
  }
  std::vector<std::filesystem::path> files;
  for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().extension() == ".px" && it->is_regular_file(ec)) files.push_back(it->path());
  }
  if (ec) library.errors.push_back({path.string(), 0, "cannot list the folder: " + ec.message()});
  // Directory order is unspecified, so sorting makes the order of errors, and the winner among
  // pictures of the same name, the same on every run.
  std::sort(files.begin(), files.end());

  PixelPalette shared;
  const std::filesystem::path paletteFile = path / kSharedPaletteFile;
  if (std::filesystem::is_regular_file(paletteFile, ec)) {
    // The shared file is read from the built-in palette and may hold pictures too. They are added
    // first, so they win over pictures of the same name in other files. Without this file the
    // others start from the built-in palette, where only '.' is defined.
    PixelArtResult result = loadPixelArtFile(paletteFile);
    shared = result.palette;
    addPictures(library, std::move(result));
  }
  for (const std::filesystem::path& file : files) {
    if (file.filename() == kSharedPaletteFile) continue;
    addPictures(library, loadPixelArtFile(file, shared));
  }
  return library;
}

// Places the images on shelves from left to right, then makes an atlas of just the size used and
// copies the pixels. Regions keep the order of the input although placing follows the sorted
// order, so callers can match them by index.
ImageAtlas packAtlas(const std::vector<const Image*>& images, int maxWidth, int padding) {
  ImageAtlas atlas;
  atlas.regions.resize(images.size());
  padding = std::max(padding, 0);
  // Null and empty images are left out but keep their default region of width 0, so the indexes of
  // the others do not shift.
  const auto isPacked = [&](std::size_t i) { return images[i] != nullptr && !images[i]->empty(); };

  std::vector<std::size_t> order;
  int widest = 0;
  for (std::size_t i = 0; i < images.size(); ++i) {
    if (!isPacked(i)) continue;
    order.push_back(i);
    widest = std::max(widest, images[i]->width);
  }
  if (order.empty()) return atlas;
  // Tallest first keeps shelves full; ties broken by width then by input order so the layout
  // is the same on every run.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (images[a]->height != images[b]->height) return images[a]->height > images[b]->height;
    return images[a]->width > images[b]->width;
  });
  // Widening to the widest image plus its two paddings ensures that an image at the start of a
  // shelf always fits.
  const int width = std::max(maxWidth, widest + 2 * padding);

  int x = padding, y = padding, shelfHeight = 0, usedWidth = 0;
  for (std::size_t i : order) {
    const Image& img = *images[i];
    // With padding 1 and width 12, a 4x3 image goes to (1, 1) and moves x to 6. A 5x2 image gives
    // 6 + 5 + 1 = 12, which still fits, and moves x to 12. A 4x2 image no longer fits, so y
    // becomes 1 + 3 + 1 = 5 and it goes to (1, 5).
    if (x + img.width + padding > width && x > padding) {
      y += shelfHeight + padding;
      x = padding;
      shelfHeight = 0;
    }
    atlas.regions[i] = RectI{x, y, img.width, img.height};
    x += img.width + padding;
    usedWidth = std::max(usedWidth, x);
    shelfHeight = std::max(shelfHeight, img.height);
  }
  // The used width already includes the right-hand padding, because x moves past it after each
  // image. Fresh images are filled with zeros, so gaps that no copy touches stay transparent.
  atlas.image = Image(usedWidth, y + shelfHeight + padding);
  for (std::size_t i : order) {
    const Image& img = *images[i];
    const RectI& r = atlas.regions[i];
    const std::size_t rowBytes = static_cast<std::size_t>(img.width) * 4;
    for (int row = 0; row < img.height; ++row) {
      const auto* from = &img.rgba[static_cast<std::size_t>(row) * rowBytes];
      // Source rows are packed without gaps, but a step down in the target is a whole atlas row,
      // so pixels are copied row by row.
      auto* to = &atlas.image.rgba[(static_cast<std::size_t>(r.y + row) * atlas.image.width + r.x) * 4];
      std::copy(from, from + rowBytes, to);
    }
  }
  return atlas;
}

}  // namespace host
