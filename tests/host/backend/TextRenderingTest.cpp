/*
 * Draws short labels offscreen through SdlRenderer and judges them by the pixels read back, the
 * measured widths and the text cache's counters. The shared fixture loads DejaVu Sans into a new
 * renderer for each test and skips the test when the font is not installed. Its draw helpers turn
 * one command into an image, and the ink helpers compare that image with the clear colour. Derived
 * fixtures add parameters or a smaller cache. The font failure cases at the end make their own
 * renderer, so they run on machines without the font too.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/backend/RenderTestSupport.h"
#include "host/Log.h"
#include "host/backend/SdlRenderer.h"
#include "support/TempDir.h"
#include "support/CaseNames.h"

namespace {

using namespace backend_test;
using host::Color;
using host::DrawCommand;
using host::DrawList;
using host::FontId;
using host::Image;
using host::LogCapture;
using host::LogLevel;
using host::TextAlign;
using host::TextVAlign;
using host::sdl::SdlRenderer;

// Black, so that blending a glyph's soft edge into it only darkens the text colour and brings in
// no other hue; the recolouring test depends on this.
constexpr Color kClear{0, 0, 0, 255};

class TextRendering : public testing::Test {
 protected:
  // GTEST_SKIP and the ASSERT macros return from here at once, and gtest then leaves the test body
  // out, so tests may use renderer and font without checking them.
  void SetUp() override {
    if (!std::filesystem::exists(kDejaVuSans))
      GTEST_SKIP() << "DejaVu Sans is missing (Debian package fonts-dejavu-core)";
    renderer = SdlRenderer::createOffscreen({200, 80}, settings());
    ASSERT_NE(renderer, nullptr);
    font = renderer->loadFont(kDejaVuSans);
    ASSERT_NE(font, host::kNoFont);
  }
  // Read by SetUp rather than by a constructor, so an override in a derived fixture already takes
  // effect when the renderer is created.
  virtual SdlRenderer::Settings settings() const { return {}; }

  Image draw(const DrawCommand& c) {
    DrawList list;
    list.push(c);
    renderer->render(list, kClear);
    Image out;
    // EXPECT rather than ASSERT, because a failed ASSERT returns no value and does not compile in
    // a function that returns an Image.
    EXPECT_TRUE(renderer->readPixels(out));
    return out;
  }
  Image drawText(const std::string& s, int size = 32) {
    return draw(text(font, size, s, {0, 0, 200, 80}));
  }

  // gtest builds a new fixture object for each test, so cached text and its counters never carry
  // over from one test to the next.
  std::unique_ptr<SdlRenderer> renderer;
  FontId font = host::kNoFont;
};

TEST_F(TextRendering, DrawsGlyphsInTheLabelColour) {
  const std::string label = "Monedas 125";
  Image out = draw(text(font, 24, label, {0, 0, 200, 80}, kYellow));
  EXPECT_GT(inkCount(out, kClear), 100);
  int solidYellow = 0;
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      if (colorNear(out.at(x, y), kYellow, 8)) ++solidYellow;
  // Soft edges are blends of yellow and black and miss the tolerance of 8, so this count needs
  // fully covered pixels inside the strokes.
  EXPECT_GT(solidYellow, 20) << "glyph cores take the label's colour";
  EXPECT_NEAR(inkBox(out, kClear).width(), renderer->measureText(font, 24, label), 3);
}

struct AlignCase {
  TextAlign align;
  TextVAlign valign;
  int expectedLeft, expectedRight;   // -1: not checked
  int expectedTop, expectedBottom;   // -1: not checked
};

void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << (c.align == TextAlign::Left ? "left" : c.align == TextAlign::Center ? "centre" : "right") << " "
      << (c.valign == TextVAlign::Top ? "top" : c.valign == TextVAlign::Middle ? "middle" : "bottom");
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the one from TextRendering.
class TextAlignment : public TextRendering, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextInsideItsBox) {
  const AlignCase& k = GetParam();
  const std::string label = "HH";
  // The box spans x 20 to 180 and y 10 to 70. Its last pixels are therefore 179 and 69, the right
  // and bottom values in the cases, and its centre is (100, 40), which the centred and middle
  // checks use.
  DrawCommand c = text(font, 20, label, {20, 10, 160, 60});
  c.align = k.align;
  c.valign = k.valign;
  const Box box = inkBox(draw(c), kClear);
  ASSERT_FALSE(box.empty());
  const int width = static_cast<int>(renderer->measureText(font, 20, label));
  // Side bearings leave a few pixels between the box edge and the ink.
  if (k.expectedLeft >= 0) {
    EXPECT_NEAR(box.left, k.expectedLeft, 4);
  }
  if (k.expectedRight >= 0) {
    EXPECT_NEAR(box.right, k.expectedRight, 4);
  }
  if (k.align == TextAlign::Center) {
    EXPECT_NEAR((box.left + box.right) / 2.0, 100, 3);
  }
  if (k.expectedTop >= 0) {
    EXPECT_NEAR(box.top, k.expectedTop, 6);
  }
  if (k.expectedBottom >= 0) {
    EXPECT_NEAR(box.bottom, k.expectedBottom, 7);
  }
  if (k.valign == TextVAlign::Middle) {
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 40, 4);
  }
  // The cast above drops the fraction of the measured width, and the 1 makes up for it: a width of
  // 30.6 becomes 30 and allows 31 pixels of ink.
  EXPECT_LE(box.width(), width + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TextAlignment,
    testing::Values(AlignCase{TextAlign::Left, TextVAlign::Top, 20, -1, 10, -1},
                    AlignCase{TextAlign::Center, TextVAlign::Middle, -1, -1, -1, -1},
                    AlignCase{TextAlign::Right, TextVAlign::Bottom, -1, 179, -1, 69}),
    testing_support::ByPrint());

// Where the renderer says a text's glyphs land is where they are drawn, to the pixel: the layout
// checks of the screens stand on it.
struct DrawnBoxCase {
  const char* name;
  const char* text;
  int size;
  host::RectF dst;  // fractional edges round as drawing rounds them
  TextAlign align;
  TextVAlign valign;
};

void PrintTo(const DrawnBoxCase& c, std::ostream* os) { *os << c.name; }

class DrawnTextBox : public TextRendering, public testing::WithParamInterface<DrawnBoxCase> {};

TEST_P(DrawnTextBox, IsThePixelsTheTextCovers) {
  const DrawnBoxCase& k = GetParam();
  const std::string label = k.text;
  DrawCommand c = text(font, k.size, label, k.dst);
  c.align = k.align;
  c.valign = k.valign;
  const Box drawn = inkBox(draw(c), kClear);
  ASSERT_FALSE(drawn.empty());
  const host::RectI told = renderer->drawnTextBox(c);
  // Compared exactly, with no tolerance, unlike the alignment checks: a box one pixel off on any
  // side fails.
  EXPECT_EQ(told, (host::RectI{drawn.left, drawn.top, drawn.width(), drawn.height()}))
      << "told (" << told.x << ", " << told.y << ") " << told.w << "x" << told.h;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DrawnTextBox,
    testing::Values(
        DrawnBoxCase{"capitalsTopLeft", "HH", 20, {20, 10, 160, 60}, TextAlign::Left, TextVAlign::Top},
        DrawnBoxCase{
            "descendersCentred", "gpqy", 24, {10.5f, 5.25f, 171.3f, 63.6f}, TextAlign::Center, TextVAlign::Middle},
        DrawnBoxCase{"accentsBottomRight", "ÁÉÍ ñ", 18, {3.5f, 0, 190, 79.5f}, TextAlign::Right, TextVAlign::Bottom},
        DrawnBoxCase{"twoLinesCentred", "Agua\nMonedas", 16, {0, 0, 200, 80}, TextAlign::Center, TextVAlign::Middle}),
    testing_support::ByPrint());

// Three separate reasons for no ink: only spaces, a colour with zero alpha, and no font. Each must
// give the default rectangle, not an empty one placed at the text's position.
TEST_F(TextRendering, NothingShownIsAnEmptyDrawnBox) {
  const std::string blank = "   ";
  EXPECT_EQ(renderer->drawnTextBox(text(font, 20, blank, {0, 0, 200, 80})), (host::RectI{}));
  const std::string word = "Agua";
  EXPECT_EQ(renderer->drawnTextBox(text(font, 20, word, {0, 0, 200, 80}, Color{255, 255, 255, 0})), (host::RectI{}));
  EXPECT_EQ(renderer->drawnTextBox(text(host::kNoFont, 20, word, {0, 0, 200, 80})), (host::RectI{}));
}

TEST_F(TextRendering, MultiLineTextIsTallerAndAsWideAsItsWidestLine) {
  const Box one = inkBox(drawText("Agua", 16), kClear);
  const Box two = inkBox(drawText("Agua\nMonedas", 16), kClear);
  EXPECT_GT(two.height(), one.height() + 10);
  EXPECT_FLOAT_EQ(renderer->measureText(font, 16, "Agua\nMonedas"),
                  renderer->measureText(font, 16, "Monedas"));
}

// Two characters DejaVu Sans does not have: both come out as the same missing-glyph box, which
// is what a Spanish letter must not look like.
class SpanishGlyphs : public TextRendering, public testing::WithParamInterface<const char*> {};

TEST_P(SpanishGlyphs, AreRealGlyphsNotTheMissingGlyphBox) {
  const Image box1 = drawText("\xE4\xB8\xAD");  // U+4E2D
  const Image box2 = drawText("\xE6\xBC\xA2");  // U+6F22
  // If the font did have either character, the two pictures would differ and box1 would be no
  // reference for a missing glyph, so the test stops here.
  ASSERT_EQ(box1.rgba, box2.rgba) << "the reference box should be the font's missing glyph";
  const Image letter = drawText(GetParam());
  EXPECT_GT(inkCount(letter, kClear), 10);
  EXPECT_NE(letter.rgba, box1.rgba) << GetParam() << " drawn as a missing glyph";
}

INSTANTIATE_TEST_SUITE_P(Letters, SpanishGlyphs,
                         testing::Values("ñ", "Ñ", "á", "é", "í", "ó", "ú", "ü", "¡", "¿"),
    [](const testing::TestParamInfo<const char*>& info) {
      // Named by code point (U_00F1 for ñ): test names hold ASCII only.
      const auto* b = reinterpret_cast<const unsigned char*>(info.param);
      // Joins the payload bits of a two-byte UTF-8 sequence: ñ is C3 B1, so 3 << 6 gives C0, and
      // 31 makes it F1. This holds for U+0080 to U+07FF; a letter outside that range would get a
      // wrong name.
      const unsigned code = (b[0] & 0x1Fu) << 6 | (b[1] & 0x3Fu);
      char name[16];
      std::snprintf(name, sizeof name, "U_%04X", code);
      return std::string(name);
    });

TEST_F(TextRendering, UsesUtf8NotSingleBytes) {
  // Read byte by byte, "ñ" would be two glyphs ("Ã±") and twice as wide.
  EXPECT_FLOAT_EQ(renderer->measureText(font, 32, "ñ"), renderer->measureText(font, 32, "n"));
  const Image n = drawText("n");
  const Image enye = drawText("ñ");
  // y grows downwards, so the smaller top is the higher one.
  EXPECT_LT(inkBox(enye, kClear).top, inkBox(n, kClear).top) << "the tilde sits above the n";
  EXPECT_EQ(inkBox(drawText("¡"), kClear).empty(), false);
}

TEST_F(TextRendering, UnchangedLabelsAreRenderedOnce) {
  const std::string label = "Nivel 3";
  DrawCommand c = text(font, 18, label, {0, 0, 200, 80});
  draw(c);
  draw(c);
  c.color = Color{255, 0, 0, 100};  // fading or recolouring needs no new rendering
  draw(c);
  // The first draw misses and the next two hit, the recoloured one included, so colour and alpha
  // take no part in finding a cached text.
  EXPECT_EQ(renderer->textCacheStats().misses, 1u);
  EXPECT_EQ(renderer->textCacheStats().hits, 2u);

  const std::string other = "Nivel 4";
  draw(text(font, 18, other, {0, 0, 200, 80}));
  draw(text(font, 19, label, {0, 0, 200, 80}));
  EXPECT_EQ(renderer->textCacheStats().misses, 3u) << "new text and new size render again";
}

TEST_F(TextRendering, RecolouredCachedTextTakesTheNewColour) {
  const std::string label = "Agua";
  draw(text(font, 30, label, {0, 0, 200, 80}, kWhite));
  const Image red = draw(text(font, 30, label, {0, 0, 200, 80}, kRed));
  int reddish = 0, other = 0;
  for (int y = 0; y < red.height; ++y)
    for (int x = 0; x < red.width; ++x) {
      const Color c = red.at(x, y);
      // Background pixels are skipped; each remaining one is ink. Red over black leaves green and
      // blue at 0 even on soft edges, while any white kept from the first drawing would raise both
      // and count as other.
      if (c == kClear) continue;
      (c.g == 0 && c.b == 0 ? reddish : other)++;
    }
  EXPECT_GT(reddish, 50);
  EXPECT_EQ(other, 0);
}

class SmallTextCache : public TextRendering {
 protected:
  SdlRenderer::Settings settings() const override {
    SdlRenderer::Settings s;
    s.textCacheEntries = 2;
    return s;
  }
};

TEST_F(SmallTextCache, DropsTheLeastRecentlyUsedText) {
  const std::string a = "uno", b = "dos", c = "tres";
  drawText(a);
  drawText(b);
  drawText(a);  // a is now fresher than b
  drawText(c);  // evicts b
  EXPECT_EQ(renderer->textCacheStats().entries, 2u);
  EXPECT_EQ(renderer->textCacheStats().evictions, 1u);
  const auto missesBefore = renderer->textCacheStats().misses;
  drawText(a);
  drawText(c);
  EXPECT_EQ(renderer->textCacheStats().misses, missesBefore) << "a and c stayed";
  // Drawn last on purpose: with room for two entries, bringing b back pushes another text out, so
  // an earlier draw would spoil the check that a and c stayed.
  drawText(b);
  EXPECT_EQ(renderer->textCacheStats().misses, missesBefore + 1) << "b was dropped";
}

TEST(TextFontErrors, MissingFontIsReportedByFileAndTextIsSkipped) {
  auto renderer = SdlRenderer::createOffscreen({64, 32});
  ASSERT_NE(renderer, nullptr);
  LogCapture log;
  const FontId missing = renderer->loadFont("/no/such/folder/Granja.ttf");
  EXPECT_EQ(missing, host::kNoFont);
  EXPECT_TRUE(log.has(LogLevel::Error,
                      "could not load font '/no/such/folder/Granja.ttf': file not found"));
  const std::string label = "hola";
  DrawList list;
  list.push(text(missing, 16, label, {0, 0, 64, 32}));
  renderer->render(list, kClear);
  Image out;
  ASSERT_TRUE(renderer->readPixels(out));
  EXPECT_EQ(inkCount(out, kClear), 0);
  // Measuring with kNoFont gives zero, so a caller can lay out text after a failed load without a
  // special case.
  EXPECT_EQ(renderer->measureText(missing, 16, label), 0.0f);
}

TEST(TextFontErrors, DamagedFontIsReportedByFile) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "roto.ttf";
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before loadFont opens it.
  std::ofstream(file) << "this is not a font";
  auto renderer = SdlRenderer::createOffscreen({64, 32});
  ASSERT_NE(renderer, nullptr);
  LogCapture log;
  EXPECT_EQ(renderer->loadFont(file), host::kNoFont);
  // Only the start of the message is checked; the reason after the colon may vary.
  EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not load font '" + file.string() + "': "));
}

}  // namespace
