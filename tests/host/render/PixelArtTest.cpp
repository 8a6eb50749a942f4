/*
 * Feeds small texts, files and images to the pixel-art parser, its file and folder loaders, and
 * the atlas packer, and compares the results exactly. Parser cases are table rows: a good text
 * must parse without errors into the listed pixels, a bad one must give one error at a known line
 * and still yield the undamaged pictures. The loader tests write their inputs into a temporary
 * folder first. The packer tests use images whose pixels tell image and position, so a misplaced
 * copy shows. Tests share constants and helpers but no changing state.
 */
#include "host/render/PixelArt.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

using host::Color;
using host::Image;
using host::PixelArtResult;

// What a '.' in a row turns into. kPalette has no entry for it, yet "G." parses, so the dot needs
// no definition.
constexpr Color kClear{0, 0, 0, 0};
// Same values as G and R in kPalette; change them together or the pixel checks fail.
constexpr Color kGreen{0x3a, 0x7d, 0x2c, 255};
constexpr Color kRed{255, 0, 0, 255};

// Its length matters: the cases that put it first expect line numbers counted past these three
// lines, so one more entry here shifts them all. Text after a colour, such as "grass", must be
// accepted.
const char* const kPalette =
    "palette\n"
    "G #3a7d2c  grass\n"
    "R #ff0000\n";

// A position in the finished image, after scaling, not a column and row of the text.
struct PixelCheck {
  int x, y;
  Color color;
};

// The label also becomes the googletest case name, so it may hold letters, digits and underscores
// but no spaces.
struct GoodCase {
  const char* label;
  std::string text;
  int width, height, pivotX, pivotY;
  std::vector<PixelCheck> pixels;
};

class PixelArtGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PixelArtGood, ParsesIntoTheExpectedImage) {
  const GoodCase& c = GetParam();
  const PixelArtResult result = host::parsePixelArt(c.text, "good.px");
  // Errors are reported before the emptiness check below, which would otherwise end the test
  // without showing why nothing was read.
  for (const auto& e : result.errors) ADD_FAILURE() << e.text();
  ASSERT_FALSE(result.pictures.empty());
  // The last picture is the one under test; the later-palette case has "other" in front of it.
  const host::PixelPicture& p = result.pictures.back();
  EXPECT_EQ(p.name, "tile");
  EXPECT_EQ(p.image.width, c.width);
  EXPECT_EQ(p.image.height, c.height);
  EXPECT_EQ(p.pivotX, c.pivotX);
  EXPECT_EQ(p.pivotY, c.pivotY);
  for (const PixelCheck& px : c.pixels)
    EXPECT_EQ(p.image.at(px.x, px.y), px.color) << "pixel " << px.x << "," << px.y;
}

// Without a pivot setting the cases expect half the size, rounded down: 1,1 for 2x2 and 1,0 for
// 2x1. A given pivot is not multiplied by the scale and may lie outside: with scale=3, "GR"
// becomes 6x3, G filling x 0 to 2 and R x 3 to 5, while pivot 3,5 stays as written. Blanks around
// a row are dropped, so "  RR  " is two wide. A second palette adds to the first: "RG" takes R
// from the new one and G from the old.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelArtGood,
    ::testing::Values(
        GoodCase{"plain", std::string(kPalette) + "picture tile\nG.\n.R\n", 2, 2, 1, 1,
                 {{0, 0, kGreen}, {1, 0, kClear}, {1, 1, kRed}}},
        GoodCase{"scaled_with_pivot",
                 std::string(kPalette) + "picture tile scale=3 pivot=3,5\nGR\n", 6, 3, 3, 5,
                 {{0, 0, kGreen}, {2, 2, kGreen}, {3, 0, kRed}, {5, 2, kRed}}},
        GoodCase{"comments_blank_lines_and_crlf",
                 "# a file\r\n" + std::string(kPalette) + "\r\n  # indented comment\r\n"
                 "picture tile pivot=0,2\r\n\r\nGG\r\n  RR  \r\n",
                 2, 2, 0, 2, {{1, 0, kGreen}, {0, 1, kRed}}},
        GoodCase{"alpha_and_transparent_keyword",
                 "palette\nS #00000080 shadow\n. transparent\npicture tile\nS.\n", 2, 1, 1, 0,
                 {{0, 0, Color{0, 0, 0, 0x80}}, {1, 0, kClear}}},
        GoodCase{"a_later_palette_applies_from_its_line",
                 "palette\nG #3a7d2c\npicture other\nG\npalette\nR #ff0000\npicture tile\nRG\n", 2,
                 1, 1, 0, {{0, 0, kRed}, {1, 0, kGreen}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PixelArt, AnotherPictureOfTheSameTextKeepsItsOwnRows) {
  const auto result =
      host::parsePixelArt(std::string(kPalette) + "picture a\nGG\nGG\npicture b\nR\n", "two.px");
  ASSERT_TRUE(result.errors.empty());
  ASSERT_EQ(result.pictures.size(), 2u);
  EXPECT_EQ(result.pictures[0].image.width, 2);
  EXPECT_EQ(result.pictures[0].line, 4);
  EXPECT_EQ(result.pictures[1].image.height, 1);
  EXPECT_EQ(result.pictures[1].line, 7);
}

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.label; }

struct BadCase {
  const char* label;
  std::string text;
  // Counted from 1. A bad row is reported at its own line, an empty picture at its `picture` line.
  int line;
  std::string messagePart;
  std::size_t picturesStillRead;  ///< the good pictures around the broken one
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class PixelArtBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PixelArtBad, ReportsFileAndLineAndReadsTheRest) {
  const BadCase& c = GetParam();
  const PixelArtResult result = host::parsePixelArt(c.text, "art/bad.px");
  // The message is built only when the count is not one, so a list that is not empty then has a
  // second entry to show.
  ASSERT_EQ(result.errors.size(), 1u) << (result.errors.empty() ? "" : result.errors[1].text());
  const host::PixelArtError& e = result.errors.front();
  EXPECT_EQ(e.source, "art/bad.px");
  EXPECT_EQ(e.line, c.line);
  EXPECT_NE(e.message.find(c.messagePart), std::string::npos) << e.message;
  // A search that may match only at position 0 tests for the prefix: source, line, then the
  // message.
  EXPECT_EQ(e.text().rfind("art/bad.px:" + std::to_string(c.line) + ": ", 0), 0u) << e.text();
  EXPECT_EQ(result.pictures.size(), c.picturesStillRead);
}

// kPalette takes lines 1-3, so pictures below start on line 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, PixelArtBad,
    ::testing::Values(
        BadCase{"unknown_palette_char", std::string(kPalette) + "picture tile\nGG\nGQ\npicture ok\nG\n",
                6, "unknown colour 'Q' at column 2 in row 2 of picture 'tile'", 1},
        BadCase{"ragged_rows", std::string(kPalette) + "picture tile\nGGG\nGG\npicture ok\nG\n", 6,
                "ragged", 1},
        BadCase{"blank_inside_a_row", std::string(kPalette) + "picture tile\nG G\n", 5,
                "a blank at column 2", 0},
        BadCase{"bad_colour", "palette\nG #12345\npicture tile\n.\n", 2, "bad colour '#12345'", 1},
        BadCase{"bad_hex_digit", "palette\nG #12345z\n", 2, "bad colour", 0},
        BadCase{"colour_twice", "palette\nG #111111\nG #222222\n", 3,
                "defined twice in this file (first at line 2)", 0},
        BadCase{"entry_without_colour", "palette\nG\n", 2, "one character, a space and a colour", 0},
        BadCase{"row_outside_picture", "GG\n" + std::string(kPalette) + "picture ok\nG\n", 1,
                "outside a picture", 1},
        BadCase{"picture_without_name", "picture\n.\n", 1, "needs a name", 0},
        BadCase{"bad_name", "picture no/slash\n.\n", 1, "may only hold", 0},
        BadCase{"bad_scale", "picture tile scale=0\n.\n", 1, "bad scale '0'", 0},
        BadCase{"bad_pivot", "picture tile pivot=3\n.\n", 1, "bad pivot '3'", 0},
        BadCase{"unknown_setting", "picture tile size=4\n.\n", 1, "unknown setting 'size=4'", 0},
        BadCase{"empty_picture", "picture tile\npicture ok\n.\n", 1, "has no rows", 1},
        BadCase{"too_large", "picture tile scale=16\n" + std::string(300, '.') + "\n", 2,
                "larger than", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// '#' cannot name a colour: such a line is a comment, even inside a palette.
TEST(PixelArt, HashLinesAreComments) {
  const auto result = host::parsePixelArt("palette\n#\n", "c.px");
  EXPECT_TRUE(result.errors.empty());
}

TEST(PixelArt, NonAsciiBytesAreNamedInTheMessage) {
  // The two bytes are one letter in UTF-8. One error is expected for the pair, naming the first
  // byte.
  const auto result = host::parsePixelArt("picture tile\n.\xc3\xb1\n", "u.px");
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_NE(result.errors[0].message.find("byte 0xc3"), std::string::npos) << result.errors[0].message;
}

class PixelArtFiles : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps line breaks as given. The temporary stream closes at the end of the
    // statement, so the file is complete before a loader opens it.
    std::ofstream(dir.path() / name, std::ios::binary) << text;
  }
  testing_support::TempDir dir;
};

TEST_F(PixelArtFiles, FolderSharesThePaletteFileAndReportsDuplicates) {
  write("palette.px", kPalette);
  write("a.px", "picture grass\nGG\n");
  write("b.px", "palette\nB #0000ff\npicture water\nB\npicture grass\nR\n");
  write("notes.txt", "not pixel art\n");
  const host::PixelArtLibrary library = host::loadPixelArtLibrary(dir.path());
  ASSERT_EQ(library.errors.size(), 1u);
  EXPECT_EQ(library.errors[0].line, 5);
  EXPECT_NE(library.errors[0].text().find("b.px:5: picture 'grass' is already defined at "),
            std::string::npos)
      << library.errors[0].text();
  ASSERT_EQ(library.pictures.size(), 2u);
  EXPECT_EQ(library.pictures.at("grass").image.at(0, 0), kGreen);  // a.px comes first
  EXPECT_EQ(library.pictures.at("water").image.at(0, 0), (Color{0, 0, 255, 255}));
}

TEST_F(PixelArtFiles, OneFileNeedsNoFolder) {
  write("one.px", std::string(kPalette) + "picture dot\nR\n");
  const auto library = host::loadPixelArtLibrary(dir.path() / "one.px");
  EXPECT_TRUE(library.errors.empty());
  EXPECT_EQ(library.pictures.count("dot"), 1u);
}

TEST_F(PixelArtFiles, MissingFileOrFolderIsNamed) {
  const auto missing = dir.path() / "nowhere";
  const auto library = host::loadPixelArtLibrary(missing);
  ASSERT_EQ(library.errors.size(), 1u);
  EXPECT_EQ(library.errors[0].source, missing.string());
  EXPECT_TRUE(library.pictures.empty());

  const auto file = host::loadPixelArtFile(dir.path() / "gone.px");
  ASSERT_EQ(file.errors.size(), 1u);
  // No line number appears in this text, as the error concerns the whole file.
  EXPECT_EQ(file.errors[0].text(), (dir.path() / "gone.px").string() + ": no such pixel-art file");
}

// Red holds the tag, green x and blue y, so a pixel identifies its image and place. Coordinates
// wrap at 256: x 256 looks like x 0.
Image filled(int w, int h, std::uint8_t tag) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, Color{tag, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 255});
  return img;
}

// The right and bottom edges are exclusive: rectangles that merely touch do not overlap.
bool overlap(const host::RectI& a, const host::RectI& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(PackAtlas, EveryImageLandsWholeAndApartInsideTheAtlas) {
  std::vector<Image> images;
  // Widths run from 8 to 64 and heights from 4 to 64 in mixed order; for example, i = 8 gives
  // width 8 + 56 = 64. Tags start at 1.
  for (int i = 0; i < 40; ++i) images.push_back(filled(8 + (i * 7) % 57, 4 + (i * 13) % 61, static_cast<std::uint8_t>(i + 1)));
  images.push_back(Image());  // an empty picture gets an empty region
  // Addresses are taken once the vector is full, because a push_back that reallocates would leave
  // earlier pointers dangling.
  std::vector<const Image*> pointers;
  for (const Image& img : images) pointers.push_back(&img);

  const host::ImageAtlas atlas = host::packAtlas(pointers, 256, 1);
  ASSERT_EQ(atlas.regions.size(), images.size());
  EXPECT_LE(atlas.image.width, 256);
  EXPECT_EQ(atlas.regions.back().w, 0);
  // Stops before the last image, which is empty and has no corner pixels to compare.
  for (std::size_t i = 0; i + 1 < images.size(); ++i) {
    const host::RectI& r = atlas.regions[i];
    ASSERT_EQ(r.w, images[i].width);
    ASSERT_EQ(r.h, images[i].height);
    ASSERT_GE(r.x, 1);
    ASSERT_GE(r.y, 1);
    ASSERT_LE(r.x + r.w + 1, atlas.image.width);
    ASSERT_LE(r.y + r.h + 1, atlas.image.height);
    for (std::size_t j = 0; j < i; ++j) {
      // A region at x 1 and 8 wide grows to cover 0 to 9, so a neighbour at x 10 passes and one at
      // x 9 fails.
      host::RectI grown{r.x - 1, r.y - 1, r.w + 2, r.h + 2};  // padding keeps them apart
      EXPECT_FALSE(overlap(grown, atlas.regions[j])) << i << " and " << j;
    }
    // Opposite corners together reveal a shifted, cut or swapped copy.
    EXPECT_EQ(atlas.image.at(r.x, r.y), images[i].at(0, 0));
    EXPECT_EQ(atlas.image.at(r.x + r.w - 1, r.y + r.h - 1), images[i].at(r.w - 1, r.h - 1));
  }
}

TEST(PackAtlas, APictureWiderThanTheLimitWidensTheAtlas) {
  const Image wide = filled(300, 2, 1), small = filled(3, 3, 2);
  const auto atlas = host::packAtlas({&small, &wide}, 128, 2);
  // 300 plus a padding of 2 on both sides; the limit of 128 gives way. Regions keep the order of
  // the input, whatever order the images are placed in. The second shelf starts at 2 + 3 + 2 = 7.
  EXPECT_EQ(atlas.image.width, 304);
  EXPECT_EQ(atlas.regions[0], (host::RectI{2, 2, 3, 3}));  // the taller one goes first
  EXPECT_EQ(atlas.regions[1], (host::RectI{2, 7, 300, 2}));  // no room beside it: next shelf
}

TEST(PackAtlas, NothingToPackGivesAnEmptyAtlas) {
  const auto atlas = host::packAtlas({}, 64, 1);
  EXPECT_TRUE(atlas.image.empty());
  EXPECT_TRUE(atlas.regions.empty());
}

}  // namespace
