#pragma once
// The seam between the scene and a renderer. Each frame the scene fills one DrawList, back to
// front, in screen pixels; the backend draws it. The list is cleared, never shrunk, so a
// steady frame allocates nothing. Text commands point at strings owned by their labels, which
// live at least until the list has been drawn.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "host/render/Color.h"
#include "host/render/Geometry.h"

namespace host {

/// A texture made by Renderer::createTexture; 0 is "no texture".
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;
/// A font loaded by Renderer::loadFont; 0 is "no font" (text is then skipped).
using FontId = std::uint32_t;
inline constexpr FontId kNoFont = 0;

enum class DrawKind : std::uint8_t {
  Sprite,  ///< a texture region stretched onto `dst`
  Rect,    ///< a filled rectangle of `color`
  Text,    ///< `text` laid out inside `dst`
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct DrawCommand {
  DrawKind kind = DrawKind::Sprite;
  RectF dst;                 ///< destination in screen pixels
  // Sprite
  TextureId texture = kNoTexture;
  RectI src;                 ///< region of the texture, in texture pixels; w == 0 means all
  float rotationDeg = 0;     ///< clockwise on screen, around the centre of `dst`
  bool flipX = false, flipY = false;
  // Sprite tint (multiplied, alpha included), Rect fill, Text colour
  Color color;
  // Text
  FontId font = kNoFont;
  int pixelSize = 16;        ///< glyph height in screen pixels
  const std::string* text = nullptr;
  TextAlign align = TextAlign::Left;
  TextVAlign valign = TextVAlign::Middle;
};

class DrawList {
 public:
  void clear() { commands_.clear(); }
  void reserve(std::size_t n) { commands_.reserve(n); }
  void push(const DrawCommand& c) { commands_.push_back(c); }
  const std::vector<DrawCommand>& commands() const { return commands_; }
  /// Puts the edges of the commands from index `from` on whole pixels (each edge rounded, so
  /// rectangles that meet still meet).
  void snapToPixels(std::size_t from) {
    for (std::size_t i = from; i < commands_.size(); ++i) {
      RectF& r = commands_[i].dst;
      const float x0 = std::round(r.x), y0 = std::round(r.y);
      r.w = std::round(r.x + r.w) - x0;
      r.h = std::round(r.y + r.h) - y0;
      r.x = x0;
      r.y = y0;
    }
  }
  std::size_t size() const { return commands_.size(); }

 private:
  std::vector<DrawCommand> commands_;
};

}  // namespace host
