#pragma once
// A renderer that draws nothing and keeps the last frame's draw list, for tests, benchmarks
// and anything that wants to look at a frame without a window. Texture and font ids are handed
// out in order; text is measured as half the pixel size per byte and
// one pixel size high.
#include <filesystem>
#include <string>
#include <vector>

#include "host/render/Renderer.h"

namespace host {

class RecordingRenderer : public Renderer {
 public:
  /// A renderer whose output is `size` pixels.
  explicit RecordingRenderer(SizeI size = {1280, 720});

  TextureId createTexture(const Image& image, const std::string& debugName) override;
  void destroyTexture(TextureId id) override;
  FontId loadFont(const std::filesystem::path& ttf) override;
  float measureText(FontId font, int pixelSize, const std::string& text) override;
  /// measureText's width by the pixel size, placed in `dst` by the alignment.
  RectI drawnTextBox(const DrawCommand& text) override;
  SizeI outputSize() const override { return size_; }
  /// Keeps a copy of the list's commands, their texts included (text commands point at the
  /// renderer's copies).
  void render(const DrawList& list, Color clear) override;
  bool readPixels(Image& out) override;

  /// Changes the output size (a resized window).
  void setOutputSize(SizeI size) { size_ = size; }
  /// The commands of the last frame rendered.
  const std::vector<DrawCommand>& lastFrame() const { return last_; }
  /// The clear colour of the last frame.
  Color lastClear() const { return clear_; }
  /// Number of frames rendered (the engine skips those equal to the last one).
  std::size_t frames() const { return frames_; }
  /// The name a texture was made with ("" when unknown or destroyed).
  const std::string& textureName(TextureId id) const;
  /// The size of a texture's picture.
  SizeI textureSize(TextureId id) const;

 private:
  struct Texture {
    std::string name;
    SizeI size;
    bool alive;
  };
  SizeI size_;
  std::vector<Texture> textures_;
  std::vector<std::filesystem::path> fonts_;
  std::vector<DrawCommand> last_;
  std::vector<std::string> texts_;
  Color clear_;
  std::size_t frames_ = 0;
};

}  // namespace host
