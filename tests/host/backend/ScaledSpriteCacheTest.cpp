// The software renderer's scaled copies of sprites: the same picture at the same size is scaled
// once, a new size gets a copy of its own, neighbouring tiles at fractional places still meet,
// and a texture destroyed and its slot reused never shows the old copy.
#include <gtest/gtest.h>

#include "host/backend/RenderTestSupport.h"
#include "host/backend/SdlRenderer.h"
#include "host/render/DrawList.h"
#include "host/render/Image.h"

namespace {

using namespace backend_test;
using host::DrawCommand;
using host::DrawList;
using host::Image;
using host::sdl::SdlRenderer;

DrawCommand at(host::TextureId id, host::RectF dst) {
  DrawCommand c;
  c.kind = host::DrawKind::Sprite;
  c.texture = id;
  c.dst = dst;
  c.color = kWhite;
  return c;
}

class ScaledCopies : public testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createOffscreen({64, 32});
    ASSERT_NE(renderer, nullptr);
  }
  Image draw(std::initializer_list<DrawCommand> commands) {
    DrawList list;
    for (const DrawCommand& c : commands) list.push(c);
    renderer->render(list, kBlack);
    Image out;
    EXPECT_TRUE(renderer->readPixels(out));
    return out;
  }
  std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(ScaledCopies, TilesAtFractionalPlacesMeetWithoutAGapOrAnOverlapLine) {
  const host::TextureId red = renderer->createTexture(solid(2, 2, kRed), "red");
  const host::TextureId blue = renderer->createTexture(solid(2, 2, kBlue), "blue");
  // Two tiles 7.3 pixels wide side by side from x = 0.4: the edge between them falls mid-pixel.
  const Image out = draw({at(red, {0.4f, 0, 7.3f, 8}), at(blue, {7.7f, 0, 7.3f, 8})});
  for (int x = 0; x < 15; ++x)
    EXPECT_FALSE(colorNear(out.at(x, 4), kBlack)) << "a gap at x = " << x;
  EXPECT_TRUE(colorNear(out.at(7, 4), kRed));
  EXPECT_TRUE(colorNear(out.at(8, 4), kBlue));
}

TEST_F(ScaledCopies, ANewSizeIsDrawnAtThatSize) {
  const host::TextureId red = renderer->createTexture(solid(2, 2, kRed), "red");
  Image out = draw({at(red, {0, 0, 10, 10})});
  EXPECT_TRUE(colorNear(out.at(9, 9), kRed));
  EXPECT_TRUE(colorNear(out.at(10, 10), kBlack));
  out = draw({at(red, {0, 0, 20, 20})});  // zoomed in: a copy of its own
  EXPECT_TRUE(colorNear(out.at(19, 19), kRed));
  EXPECT_TRUE(colorNear(out.at(20, 20), kBlack));
  out = draw({at(red, {0, 0, 10, 10})});  // and back
  EXPECT_TRUE(colorNear(out.at(10, 10), kBlack));
}

TEST_F(ScaledCopies, ADestroyedTexturesCopiesGoWithIt) {
  const host::TextureId red = renderer->createTexture(solid(2, 2, kRed), "red");
  draw({at(red, {0, 0, 10, 10})});
  renderer->destroyTexture(red);
  const host::TextureId green = renderer->createTexture(solid(2, 2, kGreen), "green");  // may reuse the slot
  const Image out = draw({at(green, {0, 0, 10, 10})});
  EXPECT_TRUE(colorNear(out.at(5, 5), kGreen));
}

}  // namespace
