/*
 * Draws small command lists into an offscreen picture and checks the pixels that come back. Most
 * tests share one path: upload a texture, wrap it in a draw command, render the list over a clear
 * colour, read the picture and compare chosen points with a small tolerance. Sizes and sample
 * points are picked so that the expected colour can be worked out by hand. The last test runs two
 * renderers side by side, one that draws at once and one that waits until the picture is read, and
 * demands identical bytes from both.
 */
#include "host/backend/SdlRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/backend/RenderTestSupport.h"
#include "host/Log.h"
#include "support/CaseNames.h"

namespace {

using namespace backend_test;
using host::Color;
using host::DrawCommand;
using host::DrawList;
using host::Image;
using host::LogCapture;
using host::LogLevel;
using host::RectF;
using host::TextureId;
using host::sdl::SdlRenderer;

// The three channels differ, so swapped channels would show, and none of the drawn colours comes
// near it, so anything drawn counts as ink.
constexpr Color kClear{10, 20, 30, 255};

// Each test gets a fresh renderer, so texture ids and cached state never carry over from another
// test.
class OffscreenRenderer : public testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createOffscreen({64, 48});
    // A fatal failure in SetUp keeps the test body from running, so tests may use the renderer
    // without checking it.
    ASSERT_NE(renderer, nullptr);
  }

  // Renders one complete frame and reads it back, so each call starts from the clear colour and
  // shows nothing of earlier calls.
  Image draw(std::initializer_list<DrawCommand> commands, Color clear = kClear) {
    DrawList list;
    for (const DrawCommand& c : commands) list.push(c);
    renderer->render(list, clear);
    Image out;
    // ASSERT macros return without a value and do not compile in a function that returns one, so
    // this is an EXPECT and the test goes on.
    EXPECT_TRUE(renderer->readPixels(out));
    return out;
  }

  TextureId texture(const Image& image) {
    TextureId id = renderer->createTexture(image, "test picture");
    EXPECT_NE(id, host::kNoTexture);
    return id;
  }

  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(OffscreenRenderer, ClearsToTheColourAndReadsBackOpaqueRgba) {
  Image out = draw({});
  ASSERT_EQ(out.width, 64);
  ASSERT_EQ(out.height, 48);
  EXPECT_TRUE(colorNear(out.at(0, 0), kClear));
  // The last pixel of a 64 x 48 picture, to show that the clear reaches the far corner.
  EXPECT_TRUE(colorNear(out.at(63, 47), kClear));
  EXPECT_EQ(renderer->outputSize(), (host::SizeI{64, 48}));
}

TEST_F(OffscreenRenderer, SpriteCoversExactlyItsDestination) {
  const TextureId red = texture(solid(4, 4, kRed));
  Image out = draw({sprite(red, {10, 20, 8, 6})});
  // A destination at x 10, width 8, covers columns 10 to 17, and y 20, height 6, covers rows 20 to
  // 25. The first two points are the outermost pixels inside; the four after them lie one pixel
  // outside on each side.
  EXPECT_TRUE(colorNear(out.at(10, 20), kRed));
  EXPECT_TRUE(colorNear(out.at(17, 25), kRed));
  EXPECT_TRUE(colorNear(out.at(9, 20), kClear));
  EXPECT_TRUE(colorNear(out.at(18, 25), kClear));
  EXPECT_TRUE(colorNear(out.at(10, 19), kClear));
  EXPECT_TRUE(colorNear(out.at(17, 26), kClear));
  // The ink box covers the whole picture, so it also catches stray pixels that the points above do
  // not touch.
  EXPECT_EQ(inkBox(out, kClear).width(), 8);
  EXPECT_EQ(inkBox(out, kClear).height(), 6);
}

TEST_F(OffscreenRenderer, SourceRegionPicksPartOfTheTexture) {
  // Left column red, right column blue; only the right column is asked for.
  const TextureId id = texture(pixels(2, 1, {kRed, kBlue}));
  DrawCommand c = sprite(id, {0, 0, 10, 10});
  // The region is given in texture pixels: one column wide, starting at the second column.
  c.src = {1, 0, 1, 1};
  Image out = draw({c});
  EXPECT_TRUE(colorNear(out.at(0, 0), kBlue));
  EXPECT_TRUE(colorNear(out.at(9, 9), kBlue));
}

TEST_F(OffscreenRenderer, ScalingIsNearestNeighbour) {
  const TextureId id = texture(pixels(2, 1, {kRed, kBlue}));
  // Two texture pixels over 40 columns get 20 each, so red ends at column 19 and blue starts at
  // 20. Linear filtering would mix the two at exactly this border.
  Image out = draw({sprite(id, {0, 0, 40, 4})});
  // Pixel art stays hard-edged: no purple in between.
  EXPECT_TRUE(colorNear(out.at(19, 2), kRed));
  EXPECT_TRUE(colorNear(out.at(20, 2), kBlue));
}

// The four colours are what should be seen in each quadrant of the drawn sprite, not where they
// sit in the texture.
struct FlipCase {
  bool flipX, flipY;
  float rotationDeg;
  Color topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const FlipCase& c, std::ostream* os) {
  *os << (c.flipX ? "flipX " : "") << (c.flipY ? "flipY " : "") << "turned " << c.rotationDeg;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class SpriteOrientation : public OffscreenRenderer,
                          public testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteOrientation, QuadrantsLandWhereExpected) {
  const FlipCase& k = GetParam();
  const TextureId id = texture(pixels(2, 2, {kRed, kGreen, kBlue, kYellow}));
  // The sprite covers pixels 8 to 39 and its quadrants meet at 24. The points at 14 and 33 lie 6
  // pixels in from the edges, well inside their quadrants. Being square, it covers the same area
  // after a quarter turn about its centre.
  DrawCommand c = sprite(id, {8, 8, 32, 32});
  c.flipX = k.flipX;
  c.flipY = k.flipY;
  c.rotationDeg = k.rotationDeg;
  Image out = draw({c});
  EXPECT_TRUE(colorNear(out.at(14, 14), k.topLeft)) << "top left";
  EXPECT_TRUE(colorNear(out.at(33, 14), k.topRight)) << "top right";
  EXPECT_TRUE(colorNear(out.at(14, 33), k.bottomLeft)) << "bottom left";
  EXPECT_TRUE(colorNear(out.at(33, 33), k.bottomRight)) << "bottom right";
}

// Unflipped, the texture reads red, green over blue, yellow. Flipping x swaps the columns,
// flipping y the rows, and doing both gives the same picture as a turn of 180 degrees, so those
// two rows expect the same colours.
INSTANTIATE_TEST_SUITE_P(
    FlipAndRotation, SpriteOrientation,
    testing::Values(FlipCase{false, false, 0, kRed, kGreen, kBlue, kYellow},
                    FlipCase{true, false, 0, kGreen, kRed, kYellow, kBlue},
                    FlipCase{false, true, 0, kBlue, kYellow, kRed, kGreen},
                    FlipCase{true, true, 0, kYellow, kBlue, kGreen, kRed},
                    // Clockwise on screen: the top-left quadrant moves to the top right.
                    FlipCase{false, false, 90, kBlue, kRed, kYellow, kGreen},
                    FlipCase{false, false, 180, kYellow, kBlue, kGreen, kRed}),
    testing_support::ByPrint());

// The picture's colour is multiplied by the tint, alpha included, and the result is blended over
// the background.
struct BlendCase {
  const char* what;
  Color picture;
  Color tint;
  Color background;
  Color expected;
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.what; }

class SpriteTint : public OffscreenRenderer, public testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteTint, MultipliesAndBlends) {
  const BlendCase& k = GetParam();
  DrawCommand c = sprite(texture(solid(2, 2, k.picture)), {0, 0, 16, 16});
  c.color = k.tint;
  Image out = draw({c}, k.background);
  // Two steps of tolerance leave room for rounding in the multiplication and the blend.
  EXPECT_TRUE(colorNear(out.at(8, 8), k.expected, 2)) << k.what;
}

// Channels multiply as fractions of 255: 200 x 128 / 255 is about 100. An alpha of 128 keeps about
// half, so red over blue gives 128 red and 127 blue. Two such alphas give 128 x 128 / 255, about
// 64, which is white's brightness over black. The result stays opaque in each case.
INSTANTIATE_TEST_SUITE_P(
    TintAndAlpha, SpriteTint,
    testing::Values(
        BlendCase{"white tinted red", kWhite, kRed, kBlack, kRed},
        BlendCase{"tint multiplies", Color{200, 100, 50, 255}, Color{128, 255, 0, 255}, kBlack,
                  Color{100, 100, 0, 255}},
        BlendCase{"tint alpha fades", kRed, Color{255, 255, 255, 128}, kBlue, Color{128, 0, 127, 255}},
        BlendCase{"picture alpha fades", Color{255, 0, 0, 128}, kWhite, kBlue, Color{128, 0, 127, 255}},
        BlendCase{"both alphas multiply", Color{255, 255, 255, 128}, Color{255, 255, 255, 128},
                  kBlack, Color{64, 64, 64, 255}},
        BlendCase{"transparent draws nothing", kRed, Color{255, 255, 255, 0}, kGreen, kGreen}),
    testing_support::ByPrint());

TEST_F(OffscreenRenderer, RectsFillAndBlendInDrawOrder) {
  Image out = draw({rect({0, 0, 32, 32}, kRed), rect({16, 16, 32, 32}, Color{0, 0, 255, 128}),
                    rect({40, 0, 8, 8}, kGreen)});
  EXPECT_TRUE(colorNear(out.at(4, 4), kRed));
  EXPECT_TRUE(colorNear(out.at(20, 20), Color{127, 0, 128, 255}, 2));  // blue half over red
  // Here 127/255 of the clear colour remains: 10 becomes 5, 20 becomes 10, and blue is 128 plus
  // about 15 from the 30.
  EXPECT_TRUE(colorNear(out.at(40, 40), Color{5, 10, 143, 255}, 2));   // blue half over clear
  EXPECT_TRUE(colorNear(out.at(44, 4), kGreen));
}

TEST_F(OffscreenRenderer, LaterCommandsDrawOverEarlierOnes) {
  const TextureId red = texture(solid(1, 1, kRed));
  // A rect followed by a sprite shows that order holds across kinds of command, which drawing all
  // sprites before all rects would break. The sprite covers 5 to 9, so (2, 2) still shows the
  // rect.
  Image out = draw({rect({0, 0, 20, 20}, kGreen), sprite(red, {5, 5, 5, 5})});
  EXPECT_TRUE(colorNear(out.at(7, 7), kRed));
  EXPECT_TRUE(colorNear(out.at(2, 2), kGreen));
}

TEST_F(OffscreenRenderer, DegenerateCommandsDrawNothingAndDoNotFail) {
  const TextureId red = texture(solid(1, 1, kRed));
  DrawCommand badRegion = sprite(red, {0, 0, 10, 10});
  // A negative height makes the source region unusable although the texture and the destination
  // are good.
  badRegion.src = {0, 0, 5, -1};
  // In order: no width, negative width, no texture, an id never handed out, the bad region, a
  // negative rect, and two sprites wholly outside the picture. They share one frame, so any of
  // them that drew inside it would raise the ink count.
  Image out = draw({sprite(red, {0, 0, 0, 10}), sprite(red, {0, 0, -5, 10}),
                    sprite(host::kNoTexture, {0, 0, 10, 10}), sprite(12345, {0, 0, 10, 10}),
                    badRegion, rect({0, 0, -3, 4}, kRed), sprite(red, {-100, -100, 10, 10}),
                    sprite(red, {1000, 10, 10, 10})});
  EXPECT_EQ(inkCount(out, kClear), 0);
}

TEST_F(OffscreenRenderer, DestroyedTextureIdStaysDeadWhenItsSlotIsReused) {
  const TextureId red = texture(solid(1, 1, kRed));
  renderer->destroyTexture(red);
  const TextureId blue = texture(solid(1, 1, kBlue));
  // If the new texture took over the old id, the first sprite below would come out blue instead of
  // leaving the clear colour.
  EXPECT_NE(red, blue);
  Image out = draw({sprite(red, {0, 0, 10, 10}), sprite(blue, {20, 0, 10, 10})});
  EXPECT_TRUE(colorNear(out.at(5, 5), kClear));
  EXPECT_TRUE(colorNear(out.at(25, 5), kBlue));
  renderer->destroyTexture(red);  // twice, or unknown: ignored
  renderer->destroyTexture(host::kNoTexture);
  // The blue texture must survive the repeated destroy of the id that came before it.
  EXPECT_EQ(renderer->textureSize(blue), (host::SizeI{1, 1}));
}

TEST_F(OffscreenRenderer, BadPicturesAreReportedByName) {
  LogCapture log;
  EXPECT_EQ(renderer->createTexture(Image(), "vaca"), host::kNoTexture);
  Image damaged(4, 4);
  // A 4 x 4 RGBA picture needs 64 bytes; with 10 left, its size and its data disagree, and an
  // upload trusting the size would read past the end.
  damaged.rgba.resize(10);
  EXPECT_EQ(renderer->createTexture(damaged, "gallina"), host::kNoTexture);
  const auto errors = log.texts(LogLevel::Error);
  // Exactly one error per bad picture, in call order, which the two indexed checks below rely on.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("'vaca'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'gallina'"), std::string::npos) << errors[1];
}

TEST(OffscreenRendererCreation, RefusesAnEmptySize) {
  LogCapture log;
  // One zero side is enough to refuse, even with a valid height, and the message gives both
  // numbers.
  EXPECT_EQ(SdlRenderer::createOffscreen({0, 720}), nullptr);
  EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not make an offscreen picture of 0x720"));
}

}  // namespace

namespace {

using namespace backend_test;

// The headless driver's renderer: frames are drawn only when read.
TEST(DrawOnlyWhenRead, ReadsTheLastFrameAsItWasWhenRendered) {
  if (!std::filesystem::exists(kDejaVuSans)) GTEST_SKIP() << "DejaVu Sans is missing";
  host::sdl::SdlRenderer::Settings settings;
  // With this on, render only keeps the frame and readPixels does the drawing. The second renderer
  // uses the default settings as the reference.
  settings.drawOnlyWhenRead = true;
  auto lazy = host::sdl::SdlRenderer::createOffscreen({120, 40}, settings);
  auto eager = host::sdl::SdlRenderer::createOffscreen({120, 40});
  ASSERT_TRUE(lazy && eager);
  // Fonts and textures are loaded once per renderer, and each frame gets the ids of the renderer
  // that will draw it.
  const host::FontId lazyFont = lazy->loadFont(kDejaVuSans);
  const host::FontId eagerFont = eager->loadFont(kDejaVuSans);

  // The frame mixes a rect, a text and a sprite, so the comparison covers each of these kinds.
  auto frameWith = [](host::FontId font, const std::string& label, host::TextureId tex) {
    host::DrawList list;
    list.push(rect({0, 0, 30, 40}, kGreen));
    list.push(text(font, 20, label, {30, 0, 90, 40}));
    list.push(sprite(tex, {100, 0, 20, 20}));
    return list;
  };
  const host::TextureId lazyRed = lazy->createTexture(solid(1, 1, kRed), "red");
  const host::TextureId eagerRed = eager->createTexture(solid(1, 1, kRed), "red");

  auto eagerFrame = [&](const std::string& label) {
    eager->render(frameWith(eagerFont, label, eagerRed), kBlack);
    host::Image out;
    EXPECT_TRUE(eager->readPixels(out));
    return out;
  };
  host::Image lazyFrame;

  // The label changes and goes away after the frame, before the screenshot.
  auto label = std::make_unique<std::string>("Día 1");
  // The list is a temporary that dies at the end of this statement, so what is drawn later must
  // come from what the renderer kept itself.
  lazy->render(frameWith(lazyFont, *label, lazyRed), kBlack);
  EXPECT_EQ(lazy->textCacheStats().misses, 0u) << "nothing drawn yet";
  // First the characters are overwritten, then the string is freed, so a renderer that had kept
  // just a reference to the text would draw something else or read freed memory.
  label->assign("changed after the frame");
  label.reset();
  ASSERT_TRUE(lazy->readPixels(lazyFrame));
  // The full pixel buffers are compared without tolerance: drawing late must not change a single
  // byte.
  EXPECT_EQ(lazyFrame.rgba, eagerFrame("Día 1").rgba);

  // Of two frames only the last one, the one read, is drawn.
  lazy->render(frameWith(lazyFont, "Día 2", lazyRed), kBlack);
  lazy->render(frameWith(lazyFont, "Día 3", lazyRed), kBlack);
  ASSERT_TRUE(lazy->readPixels(lazyFrame));
  EXPECT_EQ(lazyFrame.rgba, eagerFrame("Día 3").rgba);
  // One miss for the first label and one for the third. The second label's frame was replaced
  // before it was read, so its text was never rendered.
  EXPECT_EQ(lazy->textCacheStats().misses, 2u);
  ASSERT_TRUE(lazy->readPixels(lazyFrame));  // reading again draws nothing new
  // Hits and misses together count the text lookups. A total still at 2 shows that the second read
  // did not even look up the text again, which would have been a hit.
  EXPECT_EQ(lazy->textCacheStats().misses + lazy->textCacheStats().hits, 2u);
}

}  // namespace
