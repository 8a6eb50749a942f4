/*
 * Keeps ready-scaled copies of texture regions, so that drawing the same region at the same size
 * again costs a lookup. A miss in get() evicts the least recently used copies until the new one
 * fits, then draws the region once into a texture of its own. Entries are stamped with the frame
 * counter, so eviction is only meaningful if nextFrame() is called as frames pass. Keys hold the
 * caller's texture id, not the texture, so forget() must run before an id is reused for another
 * picture.
 */
#include "host/backend/ScaledSpriteCache.h"

#include <functional>

namespace host::sdl {

std::size_t ScaledSpriteCache::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::uint32_t>{}(k.texture);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

// The cache keeps ownership of the returned copy. It stays valid until it is evicted, forgotten or
// cleared, and a later get() may already evict it.
SDL_Texture* ScaledSpriteCache::get(SDL_Renderer* renderer, SDL_Texture* texture, std::uint32_t textureId,
                                    const SDL_Rect& src, int w, int h) {
  if (w <= 0 || h <= 0) return nullptr;
  const Key key{textureId, src.x, src.y, src.w, src.h, w, h};
  if (auto it = entries_.find(key); it != entries_.end()) {
    it->second.lastUsed = frame_;
    return it->second.copy;
  }
  const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // With the default limit of 8388608 pixels the cut is at 2097152: a 1920x1080 copy (2073600) is
  // kept, a 2048x1025 one is not.
  if (pixels > maxPixels_ / 4) return nullptr;  // a huge picture: not worth keeping
  const auto began = std::chrono::steady_clock::now();
  makeRoom(pixels);
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!copy) return nullptr;
  // Scaled once with no blending, so the copy keeps the picture's own alpha exactly.
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  // The texture's tint, alpha and blend mode belong to the caller, so they are saved here and put
  // back after the copy.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_GetTextureBlendMode(texture, &mode);
  bool ok = SDL_SetRenderTarget(renderer, copy) == 0;
  if (ok) {
    // The key says nothing of tint or alpha, so the copy has to be made with neutral ones.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    ok = SDL_RenderCopy(renderer, texture, &src, nullptr) == 0;
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, mode);
  }
  // Runs on failure too; otherwise later drawing would miss the caller's target.
  SDL_SetRenderTarget(renderer, target);
  if (!ok) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  entries_.emplace(key, Entry{copy, pixels, frame_});
  pixels_ += pixels;
  ++made_.copies;
  made_.pixels += pixels;
  made_.time += std::chrono::steady_clock::now() - began;
  return copy;
}

void ScaledSpriteCache::makeRoom(std::size_t pixels) {
  // get() asks for at most a quarter of the limit, so emptying the cache always makes enough
  // pixels free. The search for the oldest entry is linear, and runs once per eviction.
  while (!entries_.empty() && (entries_.size() >= maxEntries_ || pixels_ + pixels > maxPixels_)) {
    auto oldest = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < oldest->second.lastUsed) oldest = it;
    SDL_DestroyTexture(oldest->second.copy);
    pixels_ -= oldest->second.pixels;
    entries_.erase(oldest);
  }
}

void ScaledSpriteCache::forget(std::uint32_t textureId) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->first.texture != textureId) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.copy);
    pixels_ -= it->second.pixels;
    // erase() hands back the next entry; advancing the erased iterator would be invalid.
    it = entries_.erase(it);
  }
}

// SDL destroys a renderer's textures along with it, so this, and the destructor that calls it,
// must run while the renderer still exists.
void ScaledSpriteCache::clear() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.copy);
  entries_.clear();
  pixels_ = 0;
}

}  // namespace host::sdl
