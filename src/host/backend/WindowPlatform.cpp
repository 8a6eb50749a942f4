/*
 * Opens SDL video, the window, its renderer and the mixer, then handles the timing and input of
 * each frame. A frame begins by waiting, in SDL's event wait in the background and in the pacer
 * otherwise; then the event queue is drained through the translator, the sound is held or resumed,
 * and the elapsed real time is returned. Whether the previous frame was drawn picks the kind of
 * wait, and the pacing request decides if vsync or the pacer sets the rate. Teardown runs in the
 * reverse order of opening.
 */
#include "host/backend/WindowPlatform.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/Log.h"
#include "host/backend/SdlError.h"

namespace host::sdl {

std::unique_ptr<WindowPlatform> WindowPlatform::create(const WindowSettings& settings) {
  // Mouse clicks stay mouse clicks (one finger is made of them here, not by SDL), the phone's
  // back button reaches the game instead of closing it, and phones keep the game landscape.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    log::error(fmt::format("could not open the game window: {}", sdlError()));
    return nullptr;
  }
  // Sizes below 1 are raised to 1, so {0, 720} asks for a window of 1x720.
  const SizeI size{std::max(settings.size.w, 1), std::max(settings.size.h, 1)};
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.w, size.h, flags);
  if (!window) {
    log::error(fmt::format("could not open the game window: {}", sdlError()));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 320, 180);
  auto renderer = SdlRenderer::createForWindow(window, /*vsync=*/true, SdlRenderer::Settings{});
  // createForWindow() writes its own error line, so only the window and the subsystems are undone
  // here.
  if (!renderer) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  log::info(fmt::format("window {}x{} drawn by the '{}' renderer", size.w, size.h,
                        renderer->driverName()));
  auto audio = std::make_unique<SdlMixerDevice>();
  auto platform = std::unique_ptr<WindowPlatform>(
      new WindowPlatform(window, std::move(renderer), std::move(audio), settings.pinch));
  // Goes past setFramePacing(), which ignores requests under keepDisplayRate_; with that flag set,
  // this one present per refresh stays in force.
  platform->applyFramePacing(1, -1);  // until the game asks for something else
  platform->waitInBackground_ = settings.waitInBackground;
  platform->keepDisplayRate_ = settings.keepDisplayRate;
  return platform;
}

WindowPlatform::WindowPlatform(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
                               std::unique_ptr<SdlMixerDevice> audio,
                               const PinchEmulator::Settings& pinch)
    : window_(window),
      renderer_(std::move(renderer)),
      audio_(std::move(audio)),
      translator_(pinch) {}

WindowPlatform::~WindowPlatform() {
  audio_.reset();
  renderer_.reset();  // before its window
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// SDL reports a rate of 0 when the display does not specify one; 60 then stands in, as it does
// when the query fails.
double WindowPlatform::displayRefreshRate() const {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60.0;
}

void WindowPlatform::setFramePacing(int vsyncCount, int targetFps) {
  if (keepDisplayRate_) {
    log::info(fmt::format(
        "the window keeps the display's rate (--vsync) instead of vsync {} at {} frames a second",
        vsyncCount, targetFps));
    return;
  }
  applyFramePacing(vsyncCount, targetFps);
}

void WindowPlatform::applyFramePacing(int vsyncCount, int targetFps) {
  if (vsyncCount > 0) {
    vsyncActive_ = renderer_->setVSync(true);
    // SDL presents on every refresh; longer counts, and drivers without vsync, sleep instead.
    const double refresh = displayRefreshRate();
    // At 60 Hz a count of 2 sleeps to 30 frames a second even with vsync on. A count of 1 with
    // working vsync gives 0: the pacer does not sleep, as the present already waits.
    pacer_.setTargetFps(!vsyncActive_ || vsyncCount > 1 ? refresh / vsyncCount : 0.0);
    // Needed even under vsync: a frame that was not drawn presents nothing, so no refresh holds it
    // back.
    pacer_.setUndrawnFps(refresh / vsyncCount);
  } else {
    renderer_->setVSync(false);
    vsyncActive_ = false;
    pacer_.setTargetFps(targetFps > 0 ? targetFps : 0.0);
    pacer_.setUndrawnFps(0);
  }
}

double WindowPlatform::beginFrame(FrameInput& input) {
  input.clear();
  if (waitInBackground_ && translator_.inBackground()) {
    // Sleeps in SDL's event wait, so showing or focusing the window wakes the game at once.
    SDL_Event event;
    // The wait takes the event off SDL's queue, so it must be handled here; pollEvents() will not
    // see it again.
    if (SDL_WaitEventTimeout(&event, kBackgroundFrameMs) == 1) {
      SizeI windowSize;
      SDL_GetWindowSize(window_, &windowSize.w, &windowSize.h);
      translator_.setSurface(windowSize, renderer_->outputSize());
      translator_.handle(event, input);
    }
  } else if (lastFrameDrawn_) {
    pacer_.wait();
  } else {
    pacer_.waitUndrawn();
  }
  pollEvents(input);
  if (translator_.takeExposed()) input.pictureLost = true;
  // Read after polling, since the events just handled may have moved the window into or out of the
  // background. The mixer is told only when the state changes.
  const bool background = translator_.inBackground();
  if (background != soundHeld_) {
    audio_->setPaused(background);
    soundHeld_ = background;
  }
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // This step is returned when lastCounter_ is 0, which marks that there is no earlier frame to
  // measure from.
  double seconds = 1.0 / 60.0;
  if (lastCounter_ != 0)
    seconds = static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
  // In the background, and in the first frame back, no time passes: the game does not catch up.
  lastCounter_ = background ? 0 : now;
  // Holds whether or not waitInBackground_ is set; that flag only chooses how the frame waits.
  if (background) return 0.0;
  // A stall of 2 seconds is reported as 1/3 of a second.
  return std::clamp(seconds, 0.0, kMaxFrameSeconds);
}

void WindowPlatform::pollEvents(FrameInput& input) {
  SizeI windowSize;
  SDL_GetWindowSize(window_, &windowSize.w, &windowSize.h);
  // Window size and output size are passed separately because they differ on a high-DPI display.
  translator_.setSurface(windowSize, renderer_->outputSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) translator_.handle(event, input);
  translator_.finishFrame(input);
  input.screen = renderer_->outputSize();
}

}  // namespace host::sdl
