#pragma once
// What the scene asks of a renderer. The SDL2 backend implements it for the window and, with a
// software renderer on an offscreen surface, for the headless driver.
#include <filesystem>
#include <string>

#include "host/render/DrawList.h"
#include "host/render/Geometry.h"
#include "host/render/Image.h"

namespace host {

class Renderer {
 public:
  virtual ~Renderer() = default;

  /// Uploads a picture; returns kNoTexture (and logs an error naming `debugName`) on failure.
  virtual TextureId createTexture(const Image& image, const std::string& debugName) = 0;
  virtual void destroyTexture(TextureId id) = 0;
  /// Loads a TrueType font; returns kNoFont and logs an error naming the file on failure.
  virtual FontId loadFont(const std::filesystem::path& ttf) = 0;
  /// Width of `text` in pixels at `pixelSize` (0 when the font is missing).
  virtual float measureText(FontId font, int pixelSize, const std::string& text) = 0;
  /// Where a text command's glyphs land when render() draws it: the box of the pixels they
  /// cover on the output (not the line's empty room above the capitals or beside the text).
  /// Empty ({0, 0, 0, 0}) when it draws nothing. For checks of a screen's layout.
  virtual RectI drawnTextBox(const DrawCommand& text) = 0;

  /// The size of the drawing surface in pixels (the window's, or the headless --size).
  virtual SizeI outputSize() const = 0;
  /// Draws the list over `clear` and presents the frame.
  virtual void render(const DrawList& list, Color clear) = 0;
  /// Copies the last presented frame into `out`; false when it cannot.
  virtual bool readPixels(Image& out) = 0;
};

}  // namespace host
