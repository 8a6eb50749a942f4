#include "host/backend/SoftwareFill.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host::sdl {
namespace {

// SDL's blend of a fill colour over a pixel, per channel: the colour is weighted by alpha and
// the pixel by the rest, each product divided by 255 on its own (so two roundings, not one).
// Red and blue are worked out side by side in the 16-bit halves of one word (a product is at
// most 255 * 255, so neither spills into the other), and x / 255 is (x + 1 + (x >> 8)) >> 8,
// exact for these products.
inline std::uint32_t blended(std::uint32_t pixel, std::uint32_t keep, std::uint32_t added) {
  constexpr std::uint32_t kRedBlue = 0x00ff00ff;
  std::uint32_t rb = (pixel & kRedBlue) * keep;
  std::uint32_t g = ((pixel >> 8) & 0xff) * keep;
  rb = ((rb + 0x00010001 + ((rb >> 8) & kRedBlue)) >> 8) & kRedBlue;
  g = (g + 1 + (g >> 8)) >> 8;
  return (rb | (g << 8)) + added;  // no channel carries: each sum is at most 255
}

}  // namespace

bool blendFillRect(SDL_Surface* surface, const SDL_Rect& rect, Color color) {
  if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888) return false;
  SDL_Rect area;
  if (!SDL_IntersectRect(&rect, &surface->clip_rect, &area)) return true;  // nothing to fill
  const std::uint32_t keep = 255u - color.a;
  const auto weighted = [&color](std::uint8_t channel) {
    return static_cast<std::uint32_t>(channel) * color.a / 255;
  };
  const std::uint32_t added =
      (weighted(color.r) << 16) | (weighted(color.g) << 8) | weighted(color.b);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* pixels = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch) +
        area.x;
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time, the same arithmetic in 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    const __m128i keep16 = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i add = _mm_set1_epi32(static_cast<int>(added));
    const auto over255 = [&one](__m128i v) {
      return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, one), _mm_srli_epi16(v, 8)), 8);
    };
    for (; x + 4 <= area.w; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = over255(_mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), keep16));
      const __m128i hi = over255(_mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), keep16));
      // The unused byte comes out 0 as in SDL's (its keep and added parts are 0).
      const __m128i mixed = _mm_add_epi8(_mm_packus_epi16(lo, hi), add);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                       _mm_and_si128(mixed, _mm_set1_epi32(0x00ffffff)));
    }
#endif
    for (; x < area.w; ++x) row[x] = blended(row[x], keep, added);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace host::sdl
