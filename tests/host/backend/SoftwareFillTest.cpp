// The software renderer's own translucent fill: the same pixels as SDL's blended fill for every
// colour, alpha and backdrop (the farm's screenshots must not change by a shade), clipped as
// SDL clips, and drawn in its place among the sprites SDL still has queued.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "host/backend/RenderTestSupport.h"
#include "host/backend/SdlRenderer.h"
#include "host/backend/SoftwareFill.h"
#include "host/render/DrawList.h"
#include "host/render/Image.h"

namespace {

using namespace backend_test;
using host::Color;
using host::sdl::blendFillRect;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface makeSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGB888) {
  return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
}

std::uint32_t& pixelAt(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Every backdrop value in each channel across a row, a different mix in each channel.
void paintBackdrop(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto v = static_cast<std::uint32_t>(x & 0xff);
      pixelAt(s, x, y) = (v << 16) | ((255 - v) << 8) | (v ^ 0x5a);
    }
}

// SDL's own blended fill: its software renderer drawing on the surface.
class SdlFill {
 public:
  explicit SdlFill(SDL_Surface* surface) : renderer_(SDL_CreateSoftwareRenderer(surface)) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ~SdlFill() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  SdlFill(const SdlFill&) = delete;
  SdlFill& operator=(const SdlFill&) = delete;
  bool ready() const { return renderer_ != nullptr; }
  void fill(const SDL_Rect& rect, Color c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &rect);
  }
  void finish() { SDL_RenderFlush(renderer_); }

 private:
  SDL_Renderer* renderer_;
};

// The colour bits only: the fourth byte of an RGB888 pixel is never shown.
std::uint32_t rgb(std::uint32_t pixel) { return pixel & 0x00ffffff; }

TEST(SoftwareFill, MatchesSdlsBlendForEveryColourAlphaAndBackdrop) {
  // Row y is filled with colour value y; x = 0 is left out so that the last three pixels of a
  // row take the one-at-a-time path after the four-at-a-time one.
  Surface ours = makeSurface(256, 256), sdls = makeSurface(256, 256);
  ASSERT_TRUE(ours && sdls);
  SdlFill sdl(sdls.get());
  ASSERT_TRUE(sdl.ready());
  for (int alpha = 0; alpha < 256; ++alpha) {
    paintBackdrop(ours.get());
    paintBackdrop(sdls.get());
    for (int y = 0; y < 256; ++y) {
      const auto c = static_cast<std::uint8_t>(y);
      const Color color{c, static_cast<std::uint8_t>(255 - c), static_cast<std::uint8_t>(c ^ 0xa5),
                        static_cast<std::uint8_t>(alpha)};
      const SDL_Rect row{1, y, 255, 1};
      ASSERT_TRUE(blendFillRect(ours.get(), row, color));
      sdl.fill(row, color);
    }
    sdl.finish();
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x)
        ASSERT_EQ(rgb(pixelAt(ours.get(), x, y)), rgb(pixelAt(sdls.get(), x, y)))
            << "alpha " << alpha << ", colour " << y << ", backdrop " << x;
  }
}

struct ClipCase {
  const char* name;
  SDL_Rect rect;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << c.name << " (" << c.rect.x << ", " << c.rect.y << ", " << c.rect.w << "x" << c.rect.h << ")";
}

class SoftwareFillClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(SoftwareFillClipping, FillsWhatSdlFillsAndNothingElse) {
  Surface ours = makeSurface(13, 7), sdls = makeSurface(13, 7);
  ASSERT_TRUE(ours && sdls);
  paintBackdrop(ours.get());
  paintBackdrop(sdls.get());
  SdlFill sdl(sdls.get());
  ASSERT_TRUE(sdl.ready());
  const Color color{200, 40, 90, 130};
  const SDL_Rect rect = GetParam().rect;
  EXPECT_TRUE(blendFillRect(ours.get(), rect, color));
  sdl.fill(rect, color);
  sdl.finish();
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(rgb(pixelAt(ours.get(), x, y)), rgb(pixelAt(sdls.get(), x, y))) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Rects, SoftwareFillClipping,
                         testing::Values(ClipCase{"Inside", {2, 1, 9, 4}},
                                         ClipCase{"OverTheLeftAndTop", {-5, -3, 9, 6}},
                                         ClipCase{"OverTheRightAndBottom", {8, 4, 20, 20}},
                                         ClipCase{"LargerThanTheSurface", {-10, -10, 40, 40}},
                                         ClipCase{"WhollyOutside", {20, 0, 5, 5}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwareFill, LeavesASurfaceOfAnotherFormatAlone) {
  Surface argb = makeSurface(4, 4, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(argb);
  pixelAt(argb.get(), 1, 1) = 0x12345678;
  EXPECT_FALSE(blendFillRect(argb.get(), SDL_Rect{0, 0, 4, 4}, Color{255, 0, 0, 128}));
  EXPECT_EQ(pixelAt(argb.get(), 1, 1), 0x12345678u);
}

// The renderer queues its sprites: a fill of its own must come after the ones drawn before it
// and under the ones drawn after.
TEST(SoftwareFill, KeepsItsPlaceAmongTheRenderersSprites) {
  auto renderer = host::sdl::SdlRenderer::createOffscreen({16, 8});
  ASSERT_NE(renderer, nullptr);
  const host::TextureId red = renderer->createTexture(solid(2, 2, kRed), "red");
  const host::TextureId blue = renderer->createTexture(solid(2, 2, kBlue), "blue");
  host::DrawList list;
  host::DrawCommand under;
  under.kind = host::DrawKind::Sprite;
  under.texture = red;
  under.dst = {0, 0, 8, 8};
  list.push(under);
  host::DrawCommand veil;
  veil.kind = host::DrawKind::Rect;
  veil.dst = {0, 0, 16, 8};
  veil.color = Color{0, 0, 0, 128};
  list.push(veil);
  host::DrawCommand over = under;
  over.texture = blue;
  over.dst = {8, 0, 8, 8};
  list.push(over);
  renderer->render(list, kWhite);
  host::Image out;
  ASSERT_TRUE(renderer->readPixels(out));
  EXPECT_TRUE(colorNear(out.at(3, 3), Color{127, 0, 0, 255}, 2)) << describe(out.at(3, 3));
  EXPECT_TRUE(colorNear(out.at(12, 3), kBlue)) << describe(out.at(12, 3));
}

}  // namespace
