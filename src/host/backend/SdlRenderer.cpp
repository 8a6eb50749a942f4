/*
 * Draws lists of sprites, rectangles and texts with SDL, for a window or into a picture in memory,
 * and reads the result back as RGBA pixels. A frame goes from render to draw, which picks the
 * target, clears it and paints the commands in list order, or it is only copied and drawn once
 * readPixels asks for it. A window's frame, and an offscreen one whose size was changed, is
 * painted into frame_, so it can still be read after it was presented. Sprites are looked up by
 * generation-checked ids, while text pictures and scaled copies come from caches. The drawing
 * steps add to the counters in work_, which takeWork hands out and resets.
 */
#include "host/backend/SdlRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/Log.h"
#include "host/backend/SdlError.h"
#include "host/backend/SoftwareFill.h"
#include "host/render/TextPlacement.h"

namespace host::sdl {
namespace {

// A texture id packs a slot index (low bits, plus one so that 0 stays "no texture") and the
// slot's generation, so an id kept after destroyTexture draws nothing instead of whatever
// picture reuses the slot.
constexpr int kIndexBits = 20;
// The low 20 bits hold index + 1, so at most 1048575 slots can be named.
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
// The 12 bits left over hold generations 0 to 4095.
constexpr std::uint32_t kGenerationMask = (1u << (32 - kIndexBits)) - 1;

// The format the software blitters have fast paths for; GPUs take it everywhere too.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
// Offscreen frames are opaque, as a screen is: a screenshot never comes out see-through.
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_RGB888;

// SDL reads this hint when it creates a texture, so both factories set it before their renderer
// exists.
void useNearestScaling() { SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0"); }

}  // namespace

// On success the surface belongs to the new object, whose destructor frees it. SDL's software
// renderer writes straight into that surface, which is what later lets drawRect blend into its
// pixels directly.
std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(SizeI size, const Settings& settings) {
  if (size.w <= 0 || size.h <= 0) {
    log::error(fmt::format("could not make an offscreen picture of {}x{} pixels", size.w, size.h));
    return nullptr;
  }
  useNearestScaling();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, kOffscreenFormat);
  if (!surface) {
    log::error(fmt::format("could not make an offscreen picture of {}x{} pixels: {}", size.w,
                           size.h, sdlError()));
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log::error(fmt::format("could not start the software renderer: {}", sdlError()));
    // No object owns the surface yet, so this failing path has to free it itself.
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, nullptr, settings));
}

// Asks first for an accelerated renderer that can draw into textures, because window frames are
// painted into frame_, and falls back to software when there is none. The window stays the
// caller's: the destructor destroys the renderer but not the window.
std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool vsync,
                                                          const Settings& settings) {
  useNearestScaling();
  const Uint32 sync = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | sync);
  if (!renderer) {
    log::info(fmt::format("no accelerated renderer ({}); drawing in software", sdlError()));
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | sync);
  }
  if (!renderer) {
    log::error(fmt::format("could not start a renderer for the window: {}", sdlError()));
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, window, settings));
}

// Takes over the renderer and, if there is one, the surface. Drawing only when read is kept for
// offscreen use: a window has to show its frames even if nobody reads them.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, SDL_Window* window,
                         const Settings& settings)
    : renderer_(renderer),
      offscreen_(offscreen),
      window_(window),
      textCache_(settings.textCacheEntries, settings.textCachePixels),
      drawOnlyWhenRead_(settings.drawOnlyWhenRead && offscreen != nullptr) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  // Asked of the renderer itself, since createForWindow may have ended up with a software one too.
  // The flag turns on the scaled copies in drawSprite.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  // Textures belong to the renderer: they go before it.
  textCache_.clear();
  scaled_.clear();
  for (auto& slot : textures_)
    if (slot.texture) SDL_DestroyTexture(slot.texture);
  if (frame_) SDL_DestroyTexture(frame_);
  SDL_DestroyRenderer(renderer_);
  // The software renderer draws into this surface, so it has to outlive the renderer.
  if (offscreen_) SDL_FreeSurface(offscreen_);
}

// Checks the picture, uploads it and only then takes a slot, so a failure at any step returns
// kNoTexture without a slot to give back.
TextureId SdlRenderer::createTexture(const Image& image, const std::string& debugName) {
  if (image.empty()) {
    log::error(fmt::format("could not make texture '{}': the picture has no pixels", debugName));
    return kNoTexture;
  }
  // Widening the width first makes the whole product std::size_t, so a large picture does not
  // overflow int.
  const std::size_t expected = static_cast<std::size_t>(image.width) * image.height * 4;
  if (image.rgba.size() != expected) {
    log::error(fmt::format("could not make texture '{}': the picture is damaged ({}x{} needs {} "
                           "bytes, it has {})",
                           debugName, image.width, image.height, expected, image.rgba.size()));
    return kNoTexture;
  }
  // A new slot's index + 1 must fit in the low 20 bits: with 1048574 slots the next id still uses
  // 1048575, with one more slot it would spill into the generation. Freed slots can be reused even
  // at the limit.
  if (freeTextures_.empty() && textures_.size() >= kIndexMask) {
    log::error(fmt::format("could not make texture '{}': too many textures", debugName));
    return kNoTexture;
  }

  const auto began = std::chrono::steady_clock::now();
  SDL_Texture* texture = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_STATIC,
                                           image.width, image.height);
  if (!texture) {
    log::error(fmt::format("could not make texture '{}' ({}x{}): {}", debugName, image.width,
                           image.height, sdlError()));
    return kNoTexture;
  }
  // The buffer is a member so that its memory serves the next upload too; it holds one 32-bit
  // element per pixel, which matches the pitch of width * 4 below.
  convertScratch_.resize(static_cast<std::size_t>(image.width) * image.height);
  const int pitch = image.width * 4;
  // RGBA32 means the bytes lie in the order R, G, B, A on any machine, as Image stores them; the
  // texture wants packed ARGB, hence the conversion before the upload.
  if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                        pitch, kTextureFormat, convertScratch_.data(), pitch) != 0 ||
      SDL_UpdateTexture(texture, nullptr, convertScratch_.data(), pitch) != 0) {
    log::error(fmt::format("could not make texture '{}': {}", debugName, sdlError()));
    SDL_DestroyTexture(texture);
    return kNoTexture;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);

  std::uint32_t index;
  if (!freeTextures_.empty()) {
    index = freeTextures_.back();
    freeTextures_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(textures_.size());
    // Growing the vector may move the slots, so the reference below is taken only afterwards, and
    // a pointer from slotOf must not be held across createTexture.
    textures_.emplace_back();
  }
  TextureSlot& slot = textures_[index];
  slot.texture = texture;
  slot.width = image.width;
  slot.height = image.height;
  ++work_.texturesMade;
  work_.texturePixels += static_cast<std::uint64_t>(image.width) * image.height;
  work_.uploading += std::chrono::steady_clock::now() - began;
  // For example, slot 4 in generation 3 gives (3 << 20) | 5 = 3145733; slotOf takes it apart again
  // into index 5 - 1 and generation 3.
  return (slot.generation << kIndexBits) | (index + 1);
}

// Returns nullptr for kNoTexture, for an index beyond the slots, for an emptied slot and for an id
// whose generation has passed, so callers need just this one check.
const SdlRenderer::TextureSlot* SdlRenderer::slotOf(TextureId id) const {
  const std::uint32_t index = (id & kIndexMask);
  if (index == 0 || index > textures_.size()) return nullptr;
  const TextureSlot& slot = textures_[index - 1];
  if (!slot.texture || slot.generation != (id >> kIndexBits)) return nullptr;
  return &slot;
}

// An unknown or already destroyed id is ignored, so destroying twice does no harm to a picture
// that has since moved into the slot.
void SdlRenderer::destroyTexture(TextureId id) {
  if (!slotOf(id)) return;
  const std::uint32_t index = (id & kIndexMask) - 1;
  TextureSlot& slot = textures_[index];
  // The scaled copies are looked up by this id, so the cache is told before the id goes stale.
  scaled_.forget(id);
  SDL_DestroyTexture(slot.texture);
  slot.texture = nullptr;
  // From here on slotOf rejects the old id, even once the slot is filled again. The mask keeps the
  // value within the 12 bits an id can carry; without it the comparison with id >> 20 could never
  // match after the wrap.
  slot.generation = (slot.generation + 1) & kGenerationMask;
  freeTextures_.push_back(index);
}

SizeI SdlRenderer::textureSize(TextureId id) const {
  const TextureSlot* slot = slotOf(id);
  return slot ? SizeI{slot->width, slot->height} : SizeI{};
}

FontId SdlRenderer::loadFont(const std::filesystem::path& ttf) { return fonts_.load(ttf); }

// Returns the width in pixels of the widest line, so "ab\nabcd" measures as wide as its wider
// line. Empty text, a size of 0 or less and a font that cannot be had all give 0.
float SdlRenderer::measureText(FontId font, int pixelSize, const std::string& text) {
  TTF_Font* handle = text.empty() || pixelSize <= 0 ? nullptr : fonts_.at(font, pixelSize);
  if (!handle) return 0;
  // Lines break at '\n' only; the widest line is the width.
  int widest = 0;
  std::string_view rest = text;
  while (true) {
    const std::size_t end = rest.find('\n');
    // SDL_ttf needs a terminated string, which a view into the middle of the text is not, so each
    // line is copied. For the last line end is npos and substr takes all that remains.
    measureScratch_.assign(rest.substr(0, end));
    int w = 0, h = 0;
    if (!measureScratch_.empty() && TTF_SizeUTF8(handle, measureScratch_.c_str(), &w, &h) == 0)
      widest = std::max(widest, w);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return static_cast<float>(widest);
}

// A resized offscreen picture reports the size asked for, although its surface keeps the size it
// was created with. If SDL cannot tell, the size is empty.
SizeI SdlRenderer::outputSize() const {
  if (!window_ && offscreenSize_.w > 0) return offscreenSize_;
  SizeI size;
  if (SDL_GetRendererOutputSize(renderer_, &size.w, &size.h) != 0) return {};
  return size;
}

bool SdlRenderer::setVSync(bool on) {
  return SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0;
}

std::string SdlRenderer::driverName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

// Only notes the new size; the texture for it is made by the next draw. Until then readPixels
// still finds the previous frame texture, or none and fails.
bool SdlRenderer::resizeOffscreen(SizeI size) {
  if (window_ || !offscreen_ || size.w <= 0 || size.h <= 0) return false;
  offscreenSize_ = size;
  return true;
}

// With an 800x600 surface, asking for 1024x768 makes this true and sends frames to frame_; asking
// for 800x600 again makes it false and frames go straight to the surface once more.
bool SdlRenderer::offscreenResized() const {
  return !window_ && offscreen_ && offscreenSize_.w > 0 &&
         (offscreenSize_.w != offscreen_->w || offscreenSize_.h != offscreen_->h);
}

// Returns true when frame_ exists at the current output size and the frame should be painted into
// it. False means painting directly to the window or the offscreen surface.
bool SdlRenderer::ensureFrameTexture() {
  if (!window_ && !offscreenResized()) return false;
  const SizeI size = outputSize();
  if (size.w <= 0 || size.h <= 0) return false;  // minimised: nothing to keep
  if (size == frameSize_) return frame_ != nullptr;  // kept, or failed at this size already
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(renderer_, kTextureFormat, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
  // Recorded before the check for failure, so a size that failed is not tried, and warned about,
  // again on each frame.
  frameSize_ = size;
  if (!frame_) {
    // Still drawable, straight to the screen; only screenshots of the window are lost.
    log::warning(fmt::format("window frames cannot be kept for screenshots: {}", sdlError()));
    return false;
  }
  SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
  // Copying the frame to the window must replace what is there, not blend with it.
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  return true;
}

// Keeps a pointer to the list for redrawLast, so after a direct draw the list must stay alive and
// unchanged until that call. In the deferred mode the commands are copied instead, and neither the
// frame count nor lastDrawn_ changes.
void SdlRenderer::render(const DrawList& list, Color clear) {
  if (drawOnlyWhenRead_) {
    keepForLater(list, clear);
    return;
  }
  // The engine does not hand over a frame equal to the one on screen (host::FrameChanges): the
  // window keeps showing it, and readPixels still reads it from frame_.
  const auto began = std::chrono::steady_clock::now();
  draw(list.commands(), clear);
  work_.drawing += std::chrono::steady_clock::now() - began;
  ++work_.frames;
  lastDrawn_ = &list;
  lastClear_ = clear;
}

// Returns the work done since the previous call. The cache's own totals keep running, so they are
// reported as differences: 12 copies now and 9 at the last call give 3.
RenderWork SdlRenderer::takeWork() {
  RenderWork taken = work_;
  const ScaledSpriteCache::Made made = scaled_.made();
  taken.scaledCopiesMade = static_cast<std::uint32_t>(made.copies - scaledMadeBefore_.copies);
  taken.scaledPixels = made.pixels - scaledMadeBefore_.pixels;
  taken.scalingTime = made.time - scaledMadeBefore_.time;
  scaledMadeBefore_ = made;
  work_ = {};
  return taken;
}

// Times the last directly drawn frame again and returns the fastest run, the one least disturbed
// by other activity on the machine. It returns zero if there is no such frame or times is below 1.
std::chrono::steady_clock::duration SdlRenderer::redrawLast(int times) {
  if (!lastDrawn_ || times < 1) return {};
  const RenderWork counted = work_;
  auto fastest = std::chrono::steady_clock::duration::max();
  for (int i = 0; i < times; ++i) {
    const auto began = std::chrono::steady_clock::now();
    draw(lastDrawn_->commands(), lastClear_);
    fastest = std::min(fastest, std::chrono::steady_clock::now() - began);
  }
  // The repeated draws added to work_; putting the saved counters back keeps them out of the next
  // takeWork.
  work_ = counted;
  lastDrawn_ = nullptr;  // once: the list may change from here on
  return fastest;
}

// Each call overwrites the frame kept before it, so only the newest one is drawn when pixels are
// read. The copied commands still point at the caller's strings, so the texts are copied as well
// and the pointers redirected.
void SdlRenderer::keepForLater(const DrawList& list, Color clear) {
  // Vectors and strings keep their capacity, so a steady frame allocates nothing here either.
  const std::vector<DrawCommand>& commands = list.commands();
  kept_.assign(commands.begin(), commands.end());
  std::size_t texts = 0;
  for (const DrawCommand& c : kept_)
    if (c.kind == DrawKind::Text && c.text) ++texts;
  // The texts are counted and the room is made before any pointer into keptTexts_ is taken,
  // because a later resize could move the strings and leave those pointers dangling. It does not
  // shrink, so spare strings wait for a fuller frame.
  if (keptTexts_.size() < texts) keptTexts_.resize(texts);
  std::size_t next = 0;
  for (DrawCommand& c : kept_) {
    if (c.kind != DrawKind::Text || !c.text) continue;
    keptTexts_[next].assign(*c.text);
    c.text = &keptTexts_[next++];
  }
  keptClear_ = clear;
  keptUndrawn_ = true;
}

// Paints one whole frame and presents it; render, redrawLast and readPixels all come through here.
// If the frame texture cannot be had or made the target, the frame is painted straight to the
// output.
void SdlRenderer::draw(const std::vector<DrawCommand>& commands, Color clear) {
  const bool toFrame = ensureFrameTexture() && SDL_SetRenderTarget(renderer_, frame_) == 0;
  // Blending by hand works on the memory of offscreen_, so it is right only while that surface is
  // the target, not when frame_ is.
  fillsOwnPixels_ = software_ && offscreen_ && !toFrame;
  outputBounds_ = outputSize();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(renderer_);
  // drawRect relies on this mode for translucent rectangles; textures carry their own blend mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  scaled_.nextFrame();
  work_.commands += static_cast<std::uint32_t>(commands.size());
  // The clear counts as filling the whole output: 480000 pixels for 800x600.
  work_.filledPixels +=
      static_cast<std::uint64_t>(std::max(0, outputBounds_.w)) * std::max(0, outputBounds_.h);

  for (const DrawCommand& c : commands) {
    switch (c.kind) {
      case DrawKind::Sprite: drawSprite(c); break;
      case DrawKind::Rect: drawRect(c); break;
      case DrawKind::Text: drawText(c); break;
    }
  }

  if (toFrame) {
    // A texture cannot be copied while it is the target, so the target goes back to the default
    // first. A resized offscreen frame needs no copy, as readPixels takes it from frame_.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (window_) SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer_);
}

// Invisible, empty and unknown sprites are dropped before SDL is called. In software a plain
// sprite that changes size is drawn from a ready-scaled copy; the others, and those for which no
// copy could be had, are left to SDL.
void SdlRenderer::drawSprite(const DrawCommand& c) {
  if (c.color.a == 0 || c.dst.w <= 0 || c.dst.h <= 0) return;
  const TextureSlot* slot = slotOf(c.texture);
  if (!slot) return;
  // Unrotated sprites wholly outside the surface cost the software renderer nothing this way.
  if (c.rotationDeg == 0 &&
      (c.dst.x >= outputBounds_.w || c.dst.y >= outputBounds_.h || c.dst.x + c.dst.w <= 0 ||
       c.dst.y + c.dst.h <= 0))
    return;
  SDL_Rect src = c.src.w > 0 ? SDL_Rect{c.src.x, c.src.y, c.src.w, c.src.h}
                             : SDL_Rect{0, 0, slot->width, slot->height};
  if (src.w <= 0 || src.h <= 0) return;
  const SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  // Tint and alpha are state stored on the texture, so they are set on each draw, or the values of
  // the previous sprite with this picture would carry over.
  SDL_SetTextureColorMod(slot->texture, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(slot->texture, c.color.a);
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  if (c.rotationDeg == 0 && flip == SDL_FLIP_NONE && software_) {
    // Edges rounded, not sizes: two tiles that meet in floats still meet in pixels.
    const int x0 = static_cast<int>(std::floor(dst.x + 0.5f)), y0 = static_cast<int>(std::floor(dst.y + 0.5f));
    // A sprite at x 10.4 with width 20.3 covers 10 to 31, which is 21 pixels, and its neighbour
    // starting at 30.7 begins at 31, with neither gap nor overlap.
    const int x1 = static_cast<int>(std::floor(dst.x + dst.w + 0.5f)), y1 = static_cast<int>(std::floor(dst.y + dst.h + 0.5f));
    // At its own size the picture needs no scaling, so no copy is made for it.
    if (x1 - x0 != src.w || y1 - y0 != src.h) {
      if (SDL_Texture* copy =
              scaled_.get(renderer_, slot->texture, c.texture, src, x1 - x0, y1 - y0)) {
        SDL_SetTextureColorMod(copy, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(copy, c.color.a);
        const SDL_Rect at{x0, y0, x1 - x0, y1 - y0};
        work_.copiedPixels += static_cast<std::uint64_t>(at.w) * at.h;
        SDL_RenderCopy(renderer_, copy, nullptr, &at);
        return;
      }
    }
  }
  work_.copiedPixels += static_cast<std::uint64_t>(dst.w * dst.h);
  if (c.rotationDeg == 0 && flip == SDL_FLIP_NONE) {
    SDL_RenderCopyF(renderer_, slot->texture, &src, &dst);
  } else {
    // The null centre makes SDL rotate the sprite around the middle of dst.
    SDL_RenderCopyExF(renderer_, slot->texture, &src, &dst, c.rotationDeg, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void SdlRenderer::drawRect(const DrawCommand& c) {
  if (c.color.a == 0 || c.dst.w <= 0 || c.dst.h <= 0) return;
  const SDL_FRect rect{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
  work_.filledPixels += static_cast<std::uint64_t>(rect.w * rect.h);
  // Whole-pixel rectangles (every widget's) go through our own blend: SDL's is far slower.
  const auto whole = [](float v) { return std::abs(v) < 1e6f && v == std::floor(v); };
  // The bound of a million in the test keeps the casts to int in range and also turns away NaN. A
  // rectangle with a fractional edge goes to SDL.
  if (fillsOwnPixels_ && whole(rect.x) && whole(rect.y) && whole(rect.w) && whole(rect.h)) {
    const SDL_Rect area{static_cast<int>(rect.x), static_cast<int>(rect.y),
                        static_cast<int>(rect.w), static_cast<int>(rect.h)};
    // What SDL has queued lies under the rectangle: it is drawn first.
    if (SDL_RenderFlush(renderer_) == 0 && blendFillRect(offscreen_, area, c.color)) return;
  }
  // Also reached when the flush or the direct blend reports failure, so the rectangle is still
  // drawn.
  SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
  SDL_RenderFillRectF(renderer_, &rect);
}

// The caller owns the returned surface and must free it; it is null when SDL_ttf fails. The text
// pointer must not be null.
SDL_Surface* SdlRenderer::renderTextSurface(TTF_Font* font, const DrawCommand& c) {
  // Glyphs are rendered white and coloured when drawn, so one texture serves every colour.
  const SDL_Color white{255, 255, 255, 255};
  if (c.text->find('\n') == std::string::npos)
    return TTF_RenderUTF8_Blended(font, c.text->c_str(), white);
  TTF_SetFontWrappedAlign(font, c.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                : c.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
  // The wrap width of 0 breaks lines at '\n' only, which agrees with how measureText counts them.
  // The alignment is state on the font, so it is set before each such rendering.
  return TTF_RenderUTF8_Blended_Wrapped(font, c.text->c_str(), white, 0);
}

// Returns the cached picture of a text, rendering it on a miss. The result is null without a font,
// and an entry with a null texture when rendering failed, so callers check both.
const TextTexture* SdlRenderer::textTexture(const DrawCommand& c) {
  // Alignment is part of the key because it shifts the lines inside the picture; colour is not, as
  // it is applied when drawing.
  const TextKey key{c.font, std::clamp(c.pixelSize, 1, FontLibrary::kMaxPixelSize), c.align,
                    *c.text};
  if (const TextTexture* hit = textCache_.find(key)) return hit;

  const auto began = std::chrono::steady_clock::now();
  TTF_Font* font = fonts_.at(c.font, key.pixelSize);
  if (!font) return nullptr;  // unknown font or size: already reported
  SDL_Surface* surface = renderTextSurface(font, c);
  SDL_Texture* texture = nullptr;
  if (surface) {
    texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
  }
  if (!texture) {
    log::error(fmt::format("could not draw the text \"{}\" with font '{}' at {} px: {}", *c.text,
                           fonts_.fileOf(c.font), key.pixelSize, sdlError()));
    // The failure is cached too, so the same text is not rendered and reported again on each frame
    // while its entry lasts.
    return &textCache_.insert(key, nullptr, 0, 0);
  }
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  ++work_.textsRendered;
  work_.textPixels += static_cast<std::uint64_t>(w) * h;
  work_.textTime += std::chrono::steady_clock::now() - began;
  return &textCache_.insert(key, texture, w, h);
}

void SdlRenderer::drawText(const DrawCommand& c) {
  if (!c.text || c.text->empty() || c.font == kNoFont || c.color.a == 0 || c.pixelSize <= 0)
    return;
  const TextTexture* t = textTexture(c);
  if (!t || !t->texture) return;

  const RectI at = placedTextRect(c, t->width, t->height);
  const SDL_Rect dst{at.x, at.y, at.w, at.h};
  SDL_SetTextureColorMod(t->texture, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(t->texture, c.color.a);
  work_.copiedPixels += static_cast<std::uint64_t>(dst.w) * dst.h;
  SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
}

// Finds the smallest rectangle, in output coordinates, around the pixels of a text that are not
// fully transparent. It renders the text anew, outside the cache and the work counters.
RectI SdlRenderer::drawnTextBox(const DrawCommand& c) {
  if (!c.text || c.text->empty() || c.font == kNoFont || c.color.a == 0 || c.pixelSize <= 0)
    return {};
  TTF_Font* font = fonts_.at(c.font, std::clamp(c.pixelSize, 1, FontLibrary::kMaxPixelSize));
  if (!font) return {};
  // The texture drawText copies holds the same pixels; a surface of its own can be read here.
  SDL_Surface* rendered = renderTextSurface(font, c);
  SDL_Surface* surface =
      rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(rendered);
  if (!surface) return {};
  // The box starts inside out, so the first visible pixel sets all four edges; right stays -1 if
  // there is none, as for a text of spaces.
  int left = surface->w, top = surface->h, right = -1, bottom = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                      static_cast<std::ptrdiff_t>(y) * surface->pitch;
    for (int x = 0; x < surface->w; ++x) {
      if (row[x * 4 + 3] == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  SDL_UnlockSurface(surface);
  const RectI at = placedTextRect(c, surface->w, surface->h);
  SDL_FreeSurface(surface);
  if (right < 0) return {};
  // Both edges are inclusive, hence the + 1: visible columns 2 to 41 and rows 5 to 18 of a text
  // placed at (100, 50) give {102, 55, 40, 14}.
  return {at.x + left, at.y + top, right - left + 1, bottom - top + 1};
}

// Draws a frame still waiting from keepForLater, then copies the pixels into out, which keeps its
// buffer if the size already fits. A second read without a new frame does not draw again.
bool SdlRenderer::readPixels(Image& out) {
  if (keptUndrawn_) {
    keptUndrawn_ = false;
    draw(kept_, keptClear_);
  }
  const bool fromFrame = window_ != nullptr || offscreenResized();
  // SDL reads from the current target, so frame_ has to be made the target for the read.
  if (fromFrame && (!frame_ || SDL_SetRenderTarget(renderer_, frame_) != 0)) {
    log::error("could not read the window's frame: no frame has been kept");
    return false;
  }
  const SizeI size = fromFrame ? frameSize_ : outputSize();
  if (out.width != size.w || out.height != size.h ||
      out.rgba.size() != static_cast<std::size_t>(size.w) * size.h * 4)
    out = Image(size.w, size.h);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                      size.w * 4);
  // Done before the result is looked at, so a failed read does not leave frame_ as the target
  // either.
  if (fromFrame) SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    log::error(fmt::format("could not read the frame's pixels: {}", sdlError()));
    return false;
  }
  return true;
}

}  // namespace host::sdl
