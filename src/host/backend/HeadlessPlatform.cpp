/*
 * Runs the game's frames without a window or any waiting. The create functions pair an offscreen
 * renderer with a sound device, or return nullptr when either cannot be had. Between frames the
 * driver queues input; beginFrame hands it over and empties the queues, so each event reaches one
 * frame. When an observer is set, beginFrame also starts the clock that endFrame reads for its
 * report.
 */
#include "host/backend/HeadlessPlatform.h"

#include "host/Log.h"
#include "host/audio/SilentMixer.h"

namespace host::sdl {

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::create(SizeI size) {
  return create(size, std::make_unique<SilentMixer>());
}

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::createDrawing(SizeI size) {
  auto renderer = SdlRenderer::createOffscreen(size);
  if (!renderer) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<HeadlessPlatform>(
      new HeadlessPlatform(std::move(renderer), std::make_unique<SilentMixer>()));
}

std::unique_ptr<HeadlessPlatform> HeadlessPlatform::create(SizeI size,
                                                           std::unique_ptr<AudioDevice> audio) {
  if (!audio) {
    log::error("the headless platform needs a sound device");
    return nullptr;
  }
  // Nobody sees headless frames but screenshots, so only those are drawn.
  SdlRenderer::Settings settings;
  settings.drawOnlyWhenRead = true;
  auto renderer = SdlRenderer::createOffscreen(size, settings);
  if (!renderer) return nullptr;
  return std::unique_ptr<HeadlessPlatform>(
      new HeadlessPlatform(std::move(renderer), std::move(audio)));
}

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<SdlRenderer> renderer,
                                   std::unique_ptr<AudioDevice> audio)
    : renderer_(std::move(renderer)), audio_(std::move(audio)) {}

double HeadlessPlatform::beginFrame(FrameInput& input) {
  input.clear();
  input.pointers.insert(input.pointers.end(), pendingPointers_.begin(), pendingPointers_.end());
  input.keys.insert(input.keys.end(), pendingKeys_.begin(), pendingKeys_.end());
  input.quitRequested = pendingQuit_;
  input.screen = renderer_->outputSize();
  pendingPointers_.clear();
  pendingKeys_.clear();
  pendingQuit_ = false;
  ++frames_;
  // A step set by the driver holds for one frame only; -1 then brings back kFrameSeconds.
  const double step = nextStep_ >= 0 ? nextStep_ : kFrameSeconds;
  nextStep_ = -1;
  if (observer_) frameBegan_ = std::chrono::steady_clock::now();
  return step;
}

void HeadlessPlatform::endFrame(bool drawn) {
  if (!observer_) return;
  FrameReport frame;
  frame.took = std::chrono::steady_clock::now() - frameBegan_;
  frame.drawn = drawn;
  frame.work = renderer_->takeWork();
  // `took` is already fixed, so drawing again does not lengthen it. The observer's default limit
  // is the longest duration there is, so nothing is redrawn unless it sets a lower one.
  if (drawn && frame.took > observer_->redrawSlowerThan()) frame.redrawn = renderer_->redrawLast(2);
  observer_->frameEnded(frame);
}

void HeadlessPlatform::setFramePacing(int vsyncCount, int targetFps) {
  vsyncCount_ = vsyncCount;
  targetFps_ = targetFps;
}

}  // namespace host::sdl
