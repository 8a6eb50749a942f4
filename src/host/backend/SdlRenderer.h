#pragma once
// host::Renderer on SDL2's 2D renderer. The window uses an accelerated renderer when the
// machine has one (software otherwise); the headless driver uses the software renderer on an
// offscreen surface, so it needs no display. Pixel art is scaled nearest-neighbour.
#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/backend/FontLibrary.h"
#include "host/backend/RenderWork.h"
#include "host/backend/ScaledSpriteCache.h"
#include "host/backend/TextTextureCache.h"
#include "host/render/Renderer.h"

namespace host::sdl {

class SdlRenderer final : public Renderer {
 public:
  struct Settings {
    std::size_t textCacheEntries = 512;           ///< rendered texts kept at most
    std::size_t textCachePixels = 8u << 20;       ///< their texture pixels summed (32 MiB)
    /// Offscreen only: render() keeps a copy of the list (texts included) and the drawing is
    /// done when readPixels() asks for the frame. For the headless driver, whose frames are
    /// only ever seen in screenshots; the picture read is the same, except that a texture
    /// destroyed in between is left out.
    bool drawOnlyWhenRead = false;
  };

  /// A software renderer drawing into an offscreen picture of `size` pixels (the headless
  /// driver, tests, benchmarks). nullptr and an error line when it cannot be made.
  static std::unique_ptr<SdlRenderer> createOffscreen(SizeI size, const Settings& settings);
  static std::unique_ptr<SdlRenderer> createOffscreen(SizeI size) { return createOffscreen(size, Settings{}); }
  /// A renderer on `window` (not owned; it must outlive the renderer), accelerated if possible,
  /// presenting in step with the display when `vsync` is set. nullptr and an error line on failure.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool vsync,
                                                      const Settings& settings);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  TextureId createTexture(const Image& image, const std::string& debugName) override;
  void destroyTexture(TextureId id) override;
  FontId loadFont(const std::filesystem::path& ttf) override;
  float measureText(FontId font, int pixelSize, const std::string& text) override;
  /// Renders the text once more and reads which of its pixels are not transparent.
  RectI drawnTextBox(const DrawCommand& text) override;
  SizeI outputSize() const override;
  void render(const DrawList& list, Color clear) override;
  bool readPixels(Image& out) override;

  /// Offscreen only: draws frames of `size` from now on, as a resized window would (a replayed
  /// recording); the textures stay. False for a window renderer or a size that is not positive.
  bool resizeOffscreen(SizeI size);

  /// Turns presenting in step with the display on or off; false when the driver cannot.
  bool setVSync(bool on);
  /// The SDL render driver in use ("software", "opengl", ...).
  std::string driverName() const;
  TextCacheStats textCacheStats() const { return textCache_.stats(); }
  /// Forgets every rendered text (the benchmark's cold case; also after a font change).
  void clearTextCache() { textCache_.clear(); }
  /// Pixel size of a texture, {0, 0} for an unknown id.
  SizeI textureSize(TextureId id) const;
  /// What was done since the last call (RenderWork), and starts counting again.
  RenderWork takeWork();
  /// Draws the list last given to render() `times` more times, as it was, and returns the
  /// fastest (to tell a frame slow by its work from one slow because the machine was busy).
  /// Only while that list (kept by pointer, not copied, so that render() costs nothing more)
  /// is still alive and it and the texts it points at are unchanged: right after render(), as
  /// the headless platform does at the frame's end. Not counted in takeWork(); zero when
  /// there is no such list, it was only kept, or it has been redrawn already.
  std::chrono::steady_clock::duration redrawLast(int times);

 private:
  struct TextureSlot {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint32_t generation = 0;
  };

  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, SDL_Window* window,
              const Settings& settings);
  const TextureSlot* slotOf(TextureId id) const;
  void draw(const std::vector<DrawCommand>& commands, Color clear);
  void keepForLater(const DrawList& list, Color clear);
  void drawSprite(const DrawCommand& c);
  void drawRect(const DrawCommand& c);
  void drawText(const DrawCommand& c);
  const TextTexture* textTexture(const DrawCommand& c);
  static SDL_Surface* renderTextSurface(TTF_Font* font, const DrawCommand& c);
  bool ensureFrameTexture();
  // Offscreen, resized to another size than its surface: frames go to frame_ instead.
  bool offscreenResized() const;

  SDL_Renderer* renderer_;
  SDL_Surface* offscreen_;     // owned; headless only
  SDL_Window* window_;         // not owned; window only
  // The window draws into this texture and then copies it to the screen, so the frame just
  // presented can still be read back for a screenshot.
  SDL_Texture* frame_ = nullptr;
  SizeI frameSize_;
  SizeI offscreenSize_;        // resizeOffscreen's size; {0, 0}: the surface's own
  SizeI outputBounds_;         // output size during the frame being drawn (for culling)
  std::vector<TextureSlot> textures_;
  std::vector<std::uint32_t> freeTextures_;
  std::vector<std::uint32_t> convertScratch_;  // one picture's pixels while uploading
  FontLibrary fonts_;
  TextTextureCache textCache_;
  bool software_ = false;  // SDL's software renderer: scaled sprites go through scaled_
  bool fillsOwnPixels_ = false;  // this frame goes straight to offscreen_: blendFillRect fills
  ScaledSpriteCache scaled_;
  std::string measureScratch_;  // one line of a multi-line text while measuring
  // drawOnlyWhenRead: the last list, its texts copied, not yet drawn.
  bool drawOnlyWhenRead_;
  bool keptUndrawn_ = false;
  std::vector<DrawCommand> kept_;
  std::vector<std::string> keptTexts_;
  Color keptClear_;
  RenderWork work_;
  ScaledSpriteCache::Made scaledMadeBefore_;  // scaled_.made() when work was last taken
  const DrawList* lastDrawn_ = nullptr;       // render()'s list, for redrawLast()
  Color lastClear_;
};

}  // namespace host::sdl
