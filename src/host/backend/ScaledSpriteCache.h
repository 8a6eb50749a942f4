#pragma once
// Scaled copies of sprites for SDL's software renderer. It draws a sprite at another size
// through a generic per-pixel blitter several times slower than a plain copy, so a zoomed-in
// farm (every ground tile and crop scaled) took 17 ms a frame. The same few pictures are drawn
// at the same size over and over (143 ground tiles of five kinds), so each (picture, size) is
// scaled once into a texture of its own and then copied as it is. Entries not used for a while
// go first when the cache is full; a zoom that changes every frame (a pinch) only makes new
// entries for the sizes it passes through.
#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace host::sdl {

class ScaledSpriteCache {
 public:
  /// At most `maxEntries` copies of at most `maxPixels` pixels summed.
  ScaledSpriteCache(std::size_t maxEntries = 512, std::size_t maxPixels = 8u << 20)
      : maxEntries_(maxEntries), maxPixels_(maxPixels) {}
  ~ScaledSpriteCache() { clear(); }
  ScaledSpriteCache(const ScaledSpriteCache&) = delete;
  ScaledSpriteCache& operator=(const ScaledSpriteCache&) = delete;

  /// The region `src` of `texture` (known to the caller as `textureId`) scaled to w x h, made
  /// on first use with `renderer`; nullptr when it cannot be made (draw it scaled instead).
  SDL_Texture* get(SDL_Renderer* renderer, SDL_Texture* texture, std::uint32_t textureId, const SDL_Rect& src, int w,
                   int h);
  /// Drops every copy of a texture (it is being destroyed).
  void forget(std::uint32_t textureId);
  /// Drops everything.
  void clear();
  /// Counts the frames, so that entries can tell how recently they were used.
  void nextFrame() { ++frame_; }
  std::size_t size() const { return entries_.size(); }
  /// Copies made since the cache began, their pixels and the time making them took (what a
  /// frame spent scaling; hits are not timed, so that they stay cheap).
  struct Made {
    std::uint64_t copies = 0;
    std::uint64_t pixels = 0;
    std::chrono::steady_clock::duration time{};
  };
  Made made() const { return made_; }

 private:
  struct Key {
    std::uint32_t texture;
    int sx, sy, sw, sh, w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* copy = nullptr;
    std::size_t pixels = 0;
    std::uint64_t lastUsed = 0;
  };
  void makeRoom(std::size_t pixels);

  std::unordered_map<Key, Entry, KeyHash> entries_;
  std::size_t maxEntries_, maxPixels_;
  std::size_t pixels_ = 0;
  std::uint64_t frame_ = 0;
  Made made_;
};

}  // namespace host::sdl
