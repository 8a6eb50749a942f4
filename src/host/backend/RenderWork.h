#pragma once
// What a renderer did since it was last asked, to tell a slow frame's causes apart: glyphs
// rendered anew, textures made (pictures uploaded, scaled copies of sprites), pixels filled and
// copied, and how long drawing took. SdlRenderer counts it always (a few additions per
// command); the played hour's benchmark reads it after every frame.
#include <chrono>
#include <cstdint>

namespace host::sdl {

struct RenderWork {
  std::uint32_t commands = 0;                       ///< draw commands drawn
  std::uint32_t textsRendered = 0;                  ///< texts rasterised (the text cache missed)
  std::uint64_t textPixels = 0;                     ///< their pixels
  std::uint32_t texturesMade = 0;                   ///< pictures uploaded (createTexture)
  std::uint64_t texturePixels = 0;                  ///< their pixels
  std::chrono::steady_clock::duration uploading{};  ///< time spent making them (outside drawing)
  std::uint32_t scaledCopiesMade = 0;  ///< sprites scaled once into a copy of their own
  std::uint64_t scaledPixels = 0;      ///< their pixels
  std::uint64_t filledPixels = 0;      ///< pixels of filled rectangles (the clear included)
  std::uint64_t copiedPixels = 0;      ///< pixels of sprites and texts copied
  std::uint32_t frames = 0;            ///< lists drawn
  std::chrono::steady_clock::duration drawing{};      ///< time spent drawing them, of which:
  std::chrono::steady_clock::duration textTime{};     ///< rasterising texts
  std::chrono::steady_clock::duration scalingTime{};  ///< making scaled copies
};

}  // namespace host::sdl
