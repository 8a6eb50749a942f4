#pragma once
// A platform driven by hand: a recording renderer, a silent mixer, a fixed step and pointer
// events queued by the caller. Tests and benchmarks run the engine on it; it is also the
// simplest example of a Platform.
#include <vector>

#include "host/audio/SilentMixer.h"
#include "host/platform/Platform.h"
#include "host/render/RecordingRenderer.h"

namespace host {

class ManualPlatform : public Platform {
 public:
  /// A platform of `screen` pixels advancing `step` real seconds per frame.
  explicit ManualPlatform(SizeI screen = {1280, 720}, double step = 1.0 / 60.0);

  Renderer& renderer() override { return renderer_; }
  AudioDevice& audio() override { return mixer_; }
  /// Hands over the queued events and keys, then forgets them; returns the step.
  double beginFrame(FrameInput& input) override;
  void setFramePacing(int vsyncCount, int targetFps) override {
    vsync_ = vsyncCount;
    fps_ = targetFps;
  }

  /// Queues a pointer event for the next frame.
  void queue(PointerEvent e) { pending_.push_back(e); }
  /// Queues a touch going down, moving or going up.
  void down(std::int64_t id, float x, float y) { queue({id, PointerEvent::Type::Down, x, y}); }
  void move(std::int64_t id, float x, float y) { queue({id, PointerEvent::Type::Move, x, y}); }
  void up(std::int64_t id, float x, float y) { queue({id, PointerEvent::Type::Up, x, y}); }
  void cancel(std::int64_t id, float x, float y) { queue({id, PointerEvent::Type::Cancel, x, y}); }
  /// Queues a key press for the next frame.
  void pressKey(Key k) { keys_.push_back(k); }
  /// The next frame says the picture on screen was lost (as an uncovered window does).
  void losePicture() { pictureLost_ = true; }
  /// Every frame is drawn, changed or not (as the benchmarks of drawing want).
  void setDrawsEveryFrame(bool on) { drawsEveryFrame_ = on; }
  bool drawsEveryFrame() const override { return drawsEveryFrame_; }
  void endFrame(bool drawn) override { lastFrameDrawn_ = drawn; }
  /// What endFrame heard last: whether the last frame was drawn.
  bool lastFrameDrawn() const { return lastFrameDrawn_; }
  /// Asks the engine to stop after the next frame.
  void requestQuit() { quit_ = true; }

  /// The real seconds of every following frame.
  void setStep(double seconds) { step_ = seconds; }
  /// Resizes the screen from the next frame on.
  void setScreen(SizeI screen) {
    screen_ = screen;
    renderer_.setOutputSize(screen);
  }

  RecordingRenderer& recorder() { return renderer_; }
  SilentMixer& mixer() { return mixer_; }
  int vsyncCount() const { return vsync_; }
  int targetFps() const { return fps_; }

 private:
  RecordingRenderer renderer_;
  SilentMixer mixer_;
  std::vector<PointerEvent> pending_;
  std::vector<Key> keys_;
  SizeI screen_;
  double step_;
  int vsync_ = 1;
  int fps_ = 60;
  bool quit_ = false;
  bool pictureLost_ = false;
  bool drawsEveryFrame_ = false;
  bool lastFrameDrawn_ = false;
};

}  // namespace host
