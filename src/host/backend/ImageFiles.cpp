#include "host/backend/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cstring>
#include <system_error>

#include "host/Log.h"
#include "host/backend/SdlError.h"
#include "host/core/WholeFileWrite.h"

namespace host::sdl {
namespace {

// The function-local static runs IMG_Init on the first call only, however many pictures follow.
void startImageCodecs() {
  static const bool started = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)started;  // PNG is built into SDL2_image; a failed start shows in IMG_Load's message
}

// An SDL stream that appends what is written to `bytes` (the PNG encoder only writes).
SDL_RWops* memoryWriter(std::string& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto size =
        static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
      return size;  // where it stands
    return SDL_SetError("the picture's encoder may only append");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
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

std::string writeImagePng(const Image& image, const std::filesystem::path& file) {
  if (image.empty() ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
    return "the picture has no pixels";
  startImageCodecs();
  // The surface only borrows the pixels; IMG_SavePNG_RW does not change them.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return sdlError();
  // Encoded in memory first: SDL's own file stream does not report a failed close, where a
  // full disk shows, so the file is written (and every write checked) by writeWholeFile.
  std::string png;
  SDL_RWops* out = memoryWriter(png);
  const bool encoded = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  SDL_FreeSurface(surface);
  if (!encoded) return sdlError();
  return writeWholeFile(file, png);
}

bool saveImagePng(const Image& image, const std::filesystem::path& file) {
  const std::string cause = writeImagePng(image, file);
  if (!cause.empty())
    log::error(fmt::format("could not write picture '{}': {}", file.string(), cause));
  return cause.empty();
}

}  // namespace host::sdl
