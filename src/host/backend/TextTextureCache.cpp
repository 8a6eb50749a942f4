/*
 * Keeps rendered texts in a fixed array of slots, found through a hash index and ordered by last
 * use in a doubly linked list threaded through the slots. A lookup checks the full key and moves a
 * hit to the newest end; an insertion first evicts from the oldest end until both bounds allow the
 * new entry. Removal goes through one routine that keeps list, index, free list and counters in
 * step and destroys the SDL texture, so the renderer that made the textures must still exist then.
 */
#include "host/backend/TextTextureCache.h"

#include <algorithm>

namespace host::sdl {

TextTextureCache::TextTextureCache(std::size_t maxEntries, std::size_t maxPixels)
    : maxEntries_(std::max<std::size_t>(maxEntries, 1)), maxPixels_(maxPixels) {
  // Sized once, so steady frames never grow the tables.
  slots_.resize(maxEntries_);
  freeSlots_.reserve(maxEntries_);
  // Filled downwards because slots are taken from the back: for 3 entries the list is 2, 1, 0 and
  // slot 0 is handed out first.
  for (std::size_t i = maxEntries_; i-- > 0;) freeSlots_.push_back(static_cast<std::uint32_t>(i));
  index_.reserve(maxEntries_ * 2);
}

TextTextureCache::~TextTextureCache() { clear(); }

std::uint64_t TextTextureCache::hashOf(const TextKey& key) {
  // FNV-1a over the text, then the small fields folded in.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key.text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  auto fold = [&h](std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  };
  fold(key.font);
  fold(static_cast<std::uint64_t>(key.pixelSize));
  fold(static_cast<std::uint64_t>(key.align));
  return h;
}

bool TextTextureCache::matches(const Slot& slot, const TextKey& key) {
  return slot.used && slot.font == key.font && slot.pixelSize == key.pixelSize &&
         slot.align == key.align && slot.text == key.text;
}

const TextTexture* TextTextureCache::find(const TextKey& key) {
  auto it = index_.find(hashOf(key));
  // The index knows only the hash, so a different text with the same hash is told apart here and
  // counts as a miss.
  if (it == index_.end() || !matches(slots_[it->second], key)) {
    ++stats_.misses;
    return nullptr;
  }
  ++stats_.hits;
  unlink(it->second);
  linkNewest(it->second);
  return &slots_[it->second].value;
}

const TextTexture& TextTextureCache::insert(const TextKey& key, SDL_Texture* texture, int width,
                                            int height) {
  const std::uint64_t hash = hashOf(key);
  // The same key (or, very rarely, another text with the same hash) gives way to the new entry.
  if (auto it = index_.find(hash); it != index_.end()) evict(it->second);

  // A text that failed to render costs no pixels but still occupies a slot. The cast makes the
  // product a size_t instead of an int.
  const std::size_t pixels = texture ? static_cast<std::size_t>(width) * height : 0;
  // An empty list ends the loop even over budget: with 100 pixels allowed, a 150-pixel text evicts
  // everything else and stays until the next insertion.
  while (oldest_ != kNone &&
         (freeSlots_.empty() || stats_.pixels + pixels > maxPixels_)) {
    evict(oldest_);
  }

  const std::uint32_t index = freeSlots_.back();
  freeSlots_.pop_back();
  Slot& slot = slots_[index];
  slot.hash = hash;
  slot.font = key.font;
  slot.pixelSize = key.pixelSize;
  slot.align = key.align;
  slot.text.assign(key.text);
  slot.value = TextTexture{texture, width, height};
  slot.used = true;
  linkNewest(index);
  index_.emplace(hash, index);
  ++stats_.entries;
  stats_.pixels += pixels;
  // slots_ is not resized after construction, so the reference stays valid, but its contents are
  // reset when the entry is evicted.
  return slot.value;
}

void TextTextureCache::clear() {
  const std::uint64_t evictions = stats_.evictions;  // emptying on request is not pressure
  while (oldest_ != kNone) evict(oldest_);
  stats_.evictions = evictions;
}

TextCacheStats TextTextureCache::stats() const { return stats_; }

void TextTextureCache::unlink(std::uint32_t index) {
  Slot& s = slots_[index];
  if (s.newer != kNone) slots_[s.newer].older = s.older; else newest_ = s.older;
  if (s.older != kNone) slots_[s.older].newer = s.newer; else oldest_ = s.newer;
  s.newer = s.older = kNone;
}

void TextTextureCache::linkNewest(std::uint32_t index) {
  Slot& s = slots_[index];
  s.older = newest_;
  s.newer = kNone;
  if (newest_ != kNone) slots_[newest_].newer = index;
  newest_ = index;
  if (oldest_ == kNone) oldest_ = index;
}

// The index is taken by value because callers pass oldest_, which unlink() changes.
void TextTextureCache::evict(std::uint32_t index) {
  Slot& s = slots_[index];
  if (!s.used) return;
  unlink(index);
  index_.erase(s.hash);
  if (s.value.texture) {
    stats_.pixels -= static_cast<std::size_t>(s.value.width) * s.value.height;
    SDL_DestroyTexture(s.value.texture);
  }
  s.value = {};
  s.used = false;
  --stats_.entries;
  ++stats_.evictions;
  freeSlots_.push_back(index);
}

}  // namespace host::sdl
