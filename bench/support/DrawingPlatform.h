#pragma once
// Frames drawn straight away by the software renderer at 1280x720, 1/60 s apart, with no input
// and a silent mixer: what a window without a GPU does for every frame that shows something new
// (the headless driver only draws the frames it screenshots). The benchmarks of whole farm frames run on it.
#include <memory>

#include "host/audio/SilentMixer.h"
#include "host/backend/SdlRenderer.h"
#include "host/platform/Platform.h"

namespace bench_support {

class DrawingPlatform final : public host::Platform {
 public:
  DrawingPlatform() : renderer_(host::sdl::SdlRenderer::createOffscreen({1280, 720})) {}
  /// False when no software renderer could be made (the benchmark then skips with an error).
  bool ready() const { return renderer_ != nullptr; }
  host::Renderer& renderer() override { return *renderer_; }
  host::AudioDevice& audio() override { return audio_; }
  double beginFrame(host::FrameInput& input) override {
    input.clear();
    input.screen = {1280, 720};
    return 1.0 / 60;
  }
  void setFramePacing(int, int) override {}
  /// Every frame is drawn, as these benchmarks measure drawing: a frame equal to the last one
  /// would otherwise be skipped (host::FrameChanges).
  bool drawsEveryFrame() const override { return true; }

 private:
  std::unique_ptr<host::sdl::SdlRenderer> renderer_;
  host::SilentMixer audio_;
};

}  // namespace bench_support
