#pragma once
// The game in a desktop (or phone) window: SDL2 video and events, the SDL renderer on the
// window, SDL2_mixer for sound. Frames are paced by the display's vertical sync or, with vsync
// off, by sleeping to the target rate the game asks for. See SdlInputTranslator for how the
// mouse, touches and keys arrive.
//
// While the window is in the background (hidden, minimised, out of focus) nobody plays: each
// frame sleeps until an event comes or kBackgroundFrameSeconds pass, the real step is 0 (game
// time stands still: nothing catches up for time away) and the sound is held.
//
// A frame the engine did not draw (its picture was the one on screen, see host::FrameChanges)
// presents nothing, so the next one waits in SDL's event wait, which wakes at once for a touch
// or a key, instead of the pacer's spin; the rate stays the one asked for.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/backend/FramePacer.h"
#include "host/backend/PinchEmulator.h"
#include "host/backend/SdlInputTranslator.h"
#include "host/backend/SdlMixerDevice.h"
#include "host/backend/SdlRenderer.h"
#include "host/platform/Platform.h"

namespace host::sdl {

struct WindowSettings {
  SizeI size{1280, 720};        ///< window size in pixels when not fullscreen
  bool fullscreen = false;      ///< fills the desktop instead
  bool highDpi = false;         ///< draws at the display's pixel ratio (the browser page)
  /// Hidden or out of focus, each frame waits in SDL's event wait (kBackgroundFrameMs). Off in
  /// the browser: there the wait cannot be woken and blocks the whole page, and the browser
  /// itself stops the frames of a hidden tab.
  bool waitInBackground = true;
  /// Keeps in step with the display whatever frame pacing the game asks for (--vsync: to see
  /// or measure the game at the display's rate).
  bool keepDisplayRate = false;
  std::string title = "Granja";
  PinchEmulator::Settings pinch;
};

class WindowPlatform final : public Platform {
 public:
  /// Real steps longer than this (a stall, a dragged window) are cut to it, so one hitch does
  /// not turn into a jump of game time.
  static constexpr double kMaxFrameSeconds = 1.0 / 3.0;
  /// The longest a background frame sleeps: 4 frames a second while nobody looks.
  static constexpr int kBackgroundFrameMs = 250;

  /// Opens the window; nullptr and an error line when there is no display or it cannot open.
  static std::unique_ptr<WindowPlatform> create(const WindowSettings& settings);
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  Renderer& renderer() override { return *renderer_; }
  AudioDevice& audio() override { return *audio_; }
  /// Waits as paced, gathers the window's events and returns the real seconds since the
  /// previous frame (1/60 for the first, at most kMaxFrameSeconds).
  double beginFrame(FrameInput& input) override;
  /// vsyncCount > 0 presents in step with the display (every vsyncCount-th refresh, paced by
  /// sleeping when the driver has no vsync); 0 turns it off and holds targetFps (<= 0: free).
  void setFramePacing(int vsyncCount, int targetFps) override;
  /// Remembers whether the frame was drawn: the next one waits without spinning after one that
  /// was not (and, under vsync, waits the refresh the present did not).
  void endFrame(bool drawn) override { lastFrameDrawn_ = drawn; }

  SDL_Window* window() const { return window_; }
  SdlRenderer& sdlRenderer() { return *renderer_; }
  /// True when the driver itself presents in step with the display.
  bool vsyncActive() const { return vsyncActive_; }
  /// The rate the platform sleeps to (0 when it does not sleep).
  double pacedFps() const { return pacer_.targetFps(); }
  /// True while the window is in the background (its frames sleep and count no time).
  bool inBackground() const { return translator_.inBackground(); }

 private:
  WindowPlatform(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
                 std::unique_ptr<SdlMixerDevice> audio, const PinchEmulator::Settings& pinch);
  double displayRefreshRate() const;
  void applyFramePacing(int vsyncCount, int targetFps);
  void pollEvents(FrameInput& input);

  SDL_Window* window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlMixerDevice> audio_;
  SdlInputTranslator translator_;
  FramePacer pacer_;
  bool vsyncActive_ = false;
  bool soundHeld_ = false;
  bool waitInBackground_ = true;
  bool keepDisplayRate_ = false;
  bool lastFrameDrawn_ = true;
  std::uint64_t lastCounter_ = 0;
};

}  // namespace host::sdl
