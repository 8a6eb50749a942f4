#pragma once
// Rendered text kept as textures, so a label whose text has not changed costs one copy per
// frame and no glyph rendering. Entries are keyed by font, pixel size, alignment and the text
// itself; the colour is applied at draw time (colour and alpha modulation of white glyphs), so
// fading or recolouring a label does not render it again. The cache is bounded by an entry
// count and a pixel budget and drops the least recently used entry first. Lookups on a hit
// allocate nothing.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/render/DrawList.h"

namespace host::sdl {

/// What identifies one rendered text.
struct TextKey {
  FontId font = kNoFont;
  int pixelSize = 0;
  TextAlign align = TextAlign::Left;
  std::string_view text;
};

/// One rendered text. `texture` is null when the text could not be rendered; such an entry is
/// kept too, so a failing text is reported once instead of every frame.
struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

/// Counters for tests and the benchmark.
struct TextCacheStats {
  std::uint64_t hits = 0;
  std::uint64_t misses = 0;
  std::uint64_t evictions = 0;
  std::size_t entries = 0;
  std::size_t pixels = 0;
};

class TextTextureCache {
 public:
  /// `maxEntries` (at least 1) and `maxPixels` (texture pixels summed) bound the cache.
  TextTextureCache(std::size_t maxEntries, std::size_t maxPixels);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  /// The entry for `key`, marked most recently used; nullptr when it is not cached.
  const TextTexture* find(const TextKey& key);
  /// Takes ownership of `texture` (may be null) as the entry for `key`, dropping the least
  /// recently used entries while a bound is exceeded. The new entry itself is always kept.
  const TextTexture& insert(const TextKey& key, SDL_Texture* texture, int width, int height);
  /// Destroys every entry (their textures included).
  void clear();
  TextCacheStats stats() const;

 private:
  static constexpr std::uint32_t kNone = 0xffffffffu;
  struct Slot {
    std::uint64_t hash = 0;
    FontId font = kNoFont;
    int pixelSize = 0;
    TextAlign align = TextAlign::Left;
    std::string text;
    TextTexture value;
    std::uint32_t newer = kNone, older = kNone;  // LRU links
    bool used = false;
  };

  static std::uint64_t hashOf(const TextKey& key);
  static bool matches(const Slot& slot, const TextKey& key);
  void unlink(std::uint32_t index);
  void linkNewest(std::uint32_t index);
  void evict(std::uint32_t index);

  std::size_t maxEntries_;
  std::size_t maxPixels_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
  std::uint32_t newest_ = kNone, oldest_ = kNone;
  TextCacheStats stats_;
};

}  // namespace host::sdl
