// What the renderer says it did between frames, which the played hour's benchmark blames slow
// frames on: work done once (a text rasterised, a sprite scaled into a copy) is counted in the
// frame that did it and not in the next one that reuses it, and a slow frame drawn again for
// timing draws the same picture without counting as work.
#include <gtest/gtest.h>

#include <string>

#include "host/backend/RenderTestSupport.h"
#include "host/backend/SdlRenderer.h"
#include "host/render/DrawList.h"
#include "host/render/Image.h"

namespace {

using namespace backend_test;
using host::sdl::RenderWork;
using host::sdl::SdlRenderer;

class RenderWorkCounts : public testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createOffscreen({64, 32});
    ASSERT_NE(renderer, nullptr);
    font = renderer->loadFont(kDejaVuSans);
    ASSERT_NE(font, host::kNoFont);
    picture = renderer->createTexture(solid(2, 2, kRed), "red");
    ASSERT_NE(picture, host::kNoTexture);
  }
  // A frame of one text, one sprite drawn at four times its size and one translucent veil.
  // The list outlives the frame, as the engine's does: a redraw draws it again.
  RenderWork drawFrame() {
    list.clear();
    list.push(text(font, 12, label, {0, 0, 64, 16}));
    host::DrawCommand sprite;
    sprite.kind = host::DrawKind::Sprite;
    sprite.texture = picture;
    sprite.dst = {0, 16, 8, 8};
    list.push(sprite);
    list.push(rect({0, 0, 64, 32}, host::Color{0, 0, 0, 100}));
    renderer->render(list, kBlack);
    return renderer->takeWork();
  }
  std::unique_ptr<SdlRenderer> renderer;
  host::DrawList list;
  host::FontId font = host::kNoFont;
  host::TextureId picture = host::kNoTexture;
  std::string label = "12";
};

TEST_F(RenderWorkCounts, WorkDoneOnceIsCountedInTheFrameThatDidIt) {
  const RenderWork first = renderer->takeWork();  // the picture's upload
  EXPECT_EQ(first.texturesMade, 1u);
  EXPECT_EQ(first.texturePixels, 4u);

  const RenderWork drawn = drawFrame();
  EXPECT_EQ(drawn.frames, 1u);
  EXPECT_EQ(drawn.commands, 3u);
  EXPECT_EQ(drawn.textsRendered, 1u);
  EXPECT_EQ(drawn.scaledCopiesMade, 1u);
  EXPECT_EQ(drawn.scaledPixels, 64u);
  EXPECT_EQ(drawn.texturesMade, 0u);
  EXPECT_EQ(drawn.filledPixels, 2u * 64 * 32);  // the clear and the veil

  const RenderWork again = drawFrame();
  EXPECT_EQ(again.textsRendered, 0u);
  EXPECT_EQ(again.scaledCopiesMade, 0u);

  label = "13";  // a counter ticking: its new text is rasterised, the sprite's copy reused
  const RenderWork ticked = drawFrame();
  EXPECT_EQ(ticked.textsRendered, 1u);
  EXPECT_EQ(ticked.scaledCopiesMade, 0u);
}

TEST_F(RenderWorkCounts, ARedrawShowsTheSamePictureAndIsNotWork) {
  drawFrame();
  host::Image drawn, redrawn;
  ASSERT_TRUE(renderer->readPixels(drawn));
  EXPECT_GT(renderer->redrawLast(2).count(), 0);
  ASSERT_TRUE(renderer->readPixels(redrawn));
  EXPECT_EQ(drawn.rgba, redrawn.rgba);
  const RenderWork afterRedraw = renderer->takeWork();
  EXPECT_EQ(afterRedraw.frames, 0u);
  EXPECT_EQ(afterRedraw.commands, 0u);
  // The list may change from here on: it is not drawn again.
  EXPECT_EQ(renderer->redrawLast(1).count(), 0);
}

}  // namespace
