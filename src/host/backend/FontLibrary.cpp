/*
 * Loads font files and serves them as SDL_ttf handles, one per font and pixel size. load reads the
 * bytes into memory and opens one size as a check, and at opens further sizes from the same bytes
 * and caches them. Both report problems to the log and return an empty result.
 */
#include "host/backend/FontLibrary.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/Log.h"
#include "host/backend/SdlError.h"

namespace host::sdl {

FontLibrary::FontLibrary() {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) log::error(fmt::format("could not start the text renderer: {}", sdlError()));
}

FontLibrary::~FontLibrary() {
  // Handles are closed before TTF_Quit and while the fonts' bytes still exist, since the members
  // are destroyed after this body.
  for (auto& font : fonts_)
    for (auto& [size, handle] : font->sizes)
      if (handle) TTF_CloseFont(handle);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* FontLibrary::open(const Font& font, int pixelSize) {
  // SDL does not copy this memory, so the bytes must stay unchanged while a handle is open. The
  // stream itself is closed by SDL_ttf.
  SDL_RWops* rw = SDL_RWFromConstMem(font.bytes.data(), static_cast<int>(font.bytes.size()));
  return rw ? TTF_OpenFontRW(rw, /*freesrc=*/1, pixelSize) : nullptr;
}

FontId FontLibrary::load(const std::filesystem::path& ttf) {
  // An id is the font's index plus one, so fonts must never be removed or reordered.
  for (std::size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i]->file == ttf) return static_cast<FontId>(i + 1);
  if (!ttfReady_) {
    log::error(fmt::format("could not load font '{}': the text renderer did not start",
                           ttf.string()));
    return kNoFont;
  }

  auto font = std::make_unique<Font>();
  font->file = ttf;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(ttf, ec)) {
    log::error(fmt::format("could not load font '{}': file not found", ttf.string()));
    return kNoFont;
  }
  std::ifstream in(ttf, std::ios::binary);
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    log::error(fmt::format("could not load font '{}': the file cannot be read", ttf.string()));
    return kNoFont;
  }
  // Opening one size now tells a damaged file at once instead of at the first label.
  constexpr int kProbeSize = 16;
  TTF_Font* probe = font->bytes.empty() ? nullptr : open(*font, kProbeSize);
  if (!probe) {
    log::error(fmt::format("could not load font '{}': {}", ttf.string(),
                           font->bytes.empty() ? std::string("the file is empty") : sdlError()));
    return kNoFont;
  }
  // The probe is kept as the 16 pixel entry, so it is not opened twice.
  font->sizes.emplace_back(kProbeSize, probe);
  fonts_.push_back(std::move(font));
  return static_cast<FontId>(fonts_.size());
}

TTF_Font* FontLibrary::at(FontId id, int pixelSize) {
  if (id == kNoFont || id > fonts_.size()) return nullptr;
  Font& font = *fonts_[id - 1];
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // May return a remembered nullptr, which skips a second attempt and a second log line.
  for (auto& [size, handle] : font.sizes)
    if (size == pixelSize) return handle;
  TTF_Font* handle = open(font, pixelSize);
  if (!handle)
    log::error(fmt::format("could not open font '{}' at {} px: {}", font.file.string(), pixelSize,
                           sdlError()));
  font.sizes.emplace_back(pixelSize, handle);  // a failure is remembered too: reported once
  return handle;
}

std::string FontLibrary::fileOf(FontId id) const {
  if (id == kNoFont || id > fonts_.size()) return {};
  return fonts_[id - 1]->file.string();
}

}  // namespace host::sdl
