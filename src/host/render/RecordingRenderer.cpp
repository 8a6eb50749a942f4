/*
 * Replaces drawing with bookkeeping: textures and fonts become entries in lists that only grow,
 * and an id is the entry's index plus one, which leaves 0 free for "none". render() copies the
 * commands first and their texts second, overwriting the frame before.
 */
#include "host/render/RecordingRenderer.h"

#include "host/Log.h"
#include "host/render/TextPlacement.h"

namespace host {

RecordingRenderer::RecordingRenderer(SizeI size) : size_(size) { last_.reserve(1024); }

TextureId RecordingRenderer::createTexture(const Image& image, const std::string& debugName) {
  if (image.empty()) {
    log::error("Cannot make a texture of the empty picture '" + debugName + "'");
    return kNoTexture;
  }
  textures_.push_back(Texture{debugName, SizeI{image.width, image.height}, true});
  return static_cast<TextureId>(textures_.size());
}

void RecordingRenderer::destroyTexture(TextureId id) {
  // The entry is marked, not erased: erasing would shift every later id onto the wrong texture.
  if (id >= 1 && id <= textures_.size()) textures_[id - 1].alive = false;
}

FontId RecordingRenderer::loadFont(const std::filesystem::path& ttf) {
  fonts_.push_back(ttf);
  return static_cast<FontId>(fonts_.size());
}

float RecordingRenderer::measureText(FontId font, int pixelSize, const std::string& text) {
  if (font == kNoFont || font > fonts_.size()) return 0;
  // Counts bytes, not characters: "abcd" at size 16 gives 32, and a letter of two UTF-8 bytes
  // counts twice.
  return 0.5f * pixelSize * static_cast<float>(text.size());
}

RectI RecordingRenderer::drawnTextBox(const DrawCommand& text) {
  if (!text.text || text.text->empty() || text.pixelSize <= 0) return {};
  const int width = static_cast<int>(measureText(text.font, text.pixelSize, *text.text));
  // The width was cut to a whole number, so one byte at size 1 (0.5) also ends here as an empty
  // box.
  if (width == 0) return {};
  return placedTextRect(text, width, text.pixelSize);
}

void RecordingRenderer::render(const DrawList& list, Color clear) {
  last_.assign(list.commands().begin(), list.commands().end());
  // The texts are copied: the engine does not render a frame equal to the last one, and by the
  // time the frame is looked at, the labels that drew it may have changed their texts or gone.
  std::size_t texts = 0;
  for (const DrawCommand& c : last_)
    if (c.kind == DrawKind::Text && c.text) ++texts;
  // Must grow before the loop below takes addresses: a resize in the middle could move the strings
  // and leave earlier commands dangling. It never shrinks, so the strings keep their capacity.
  if (texts_.size() < texts) texts_.resize(texts);
  std::size_t next = 0;
  for (DrawCommand& c : last_) {
    if (c.kind != DrawKind::Text || !c.text) continue;
    texts_[next].assign(*c.text);
    c.text = &texts_[next++];
  }
  clear_ = clear;
  ++frames_;
}

bool RecordingRenderer::readPixels(Image&) { return false; }

const std::string& RecordingRenderer::textureName(TextureId id) const {
  static const std::string kNone;
  return id >= 1 && id <= textures_.size() && textures_[id - 1].alive ? textures_[id - 1].name : kNone;
}

// Unlike textureName(), this still answers for a destroyed texture.
SizeI RecordingRenderer::textureSize(TextureId id) const {
  return id >= 1 && id <= textures_.size() ? textures_[id - 1].size : SizeI{};
}

}  // namespace host
