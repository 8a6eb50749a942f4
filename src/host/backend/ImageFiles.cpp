/*
 * Moves pictures between files on disk and the program's RGBA pixel buffer by way of temporary SDL
 * surfaces. Both directions start the PNG codec first and free the surfaces they made before
 * returning. Loading converts whatever was decoded to four bytes per pixel and copies it out,
 * while saving wraps the caller's buffer without a copy.
 */
#include "host/backend/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <system_error>

#include "host/Log.h"
#include "host/backend/SdlError.h"

namespace host::sdl {
namespace {

// The function-local static runs IMG_Init on the first call only, however many pictures follow.
void startImageCodecs() {
  static const bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)started;  // PNG is built into SDL2_image; a failed start shows in IMG_Load's message
}

}  // namespace

std::optional<Image> loadImageFile(const std::filesystem::path& file) {
  // With the error_code overload a failed lookup gives false instead of throwing; a folder is
  // turned away here too.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    log::error(fmt::format("could not read picture '{}': file not found", file.string()));
    return std::nullopt;
  }
  startImageCodecs();
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    log::error(fmt::format("could not read picture '{}': {}", file.string(), sdlError()));
    return std::nullopt;
  }
  // RGBA32 means the bytes R, G, B, A in memory order on any endianness, which is the layout the
  // copy below relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    log::error(fmt::format("could not read picture '{}': {}", file.string(), sdlError()));
    return std::nullopt;
  }
  Image image(rgba->w, rgba->h);
  // Image rows are packed but a surface's pitch may include padding, so rows are copied one by
  // one: 3 pixels wide is 12 bytes, whatever the pitch.
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[y * row], static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool saveImagePng(const Image& image, const std::filesystem::path& file) {
  // SDL will read width * height * 4 bytes from the buffer, so a 10 x 10 picture must hold exactly
  // 400.
  if (image.empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    log::error(fmt::format("could not write picture '{}': the picture has no pixels",
                           file.string()));
    return false;
  }
  startImageCodecs();
  // The surface only borrows the pixels; IMG_SavePNG does not change them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
      image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    log::error(fmt::format("could not write picture '{}': {}", file.string(), sdlError()));
    return false;
  }
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) log::error(fmt::format("could not write picture '{}': {}", file.string(), sdlError()));
  return ok;
}

}  // namespace host::sdl
