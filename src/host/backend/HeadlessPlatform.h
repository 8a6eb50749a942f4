#pragma once
// The game without a window: every frame is exactly 1/60 of a real second and comes at once,
// input is what the driver injects, pictures are drawn by the software renderer into an
// offscreen frame, and sound goes to a silent mixer that records what was played. Needs no
// display and no sound device. Since only screenshots ever show a headless frame, the renderer
// keeps each frame's list and draws it only when a screenshot reads it (drawOnlyWhenRead), which
// makes long scripted runs cheap.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/backend/RenderWork.h"
#include "host/backend/SdlRenderer.h"
#include "host/platform/Platform.h"

namespace host::sdl {

class HeadlessPlatform final : public Platform {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  /// One frame as the platform saw it (the benchmark of a played hour).
  struct FrameReport {
    std::chrono::steady_clock::duration took{};  ///< from the end of beginFrame to endFrame
    bool drawn = false;
    RenderWork work;  ///< what the renderer did since the previous frame ended
    /// A drawn frame slower than the observer's redrawSlowerThan() is drawn twice more at once,
    /// its list as it was: this is the faster (zero otherwise). Fast again means the first
    /// drawing was slow for its caches' work or the machine's load, not its pixels.
    std::chrono::steady_clock::duration redrawn{};
  };
  /// Told how each frame went.
  class FrameObserver {
   public:
    virtual ~FrameObserver() = default;
    virtual void frameEnded(const FrameReport& frame) = 0;
    /// Drawn frames that took longer are drawn again to time them (FrameReport::redrawn).
    virtual std::chrono::steady_clock::duration redrawSlowerThan() const {
      return std::chrono::steady_clock::duration::max();
    }
  };

  /// A platform drawing at `size` pixels with host::SilentMixer for sound; nullptr and an
  /// error line when the offscreen renderer cannot be made.
  static std::unique_ptr<HeadlessPlatform> create(SizeI size = {1280, 720});
  /// The same with a sound device of the caller's choosing (tests).
  static std::unique_ptr<HeadlessPlatform> create(SizeI size, std::unique_ptr<AudioDevice> audio);
  /// A platform that draws each frame the engine draws, as a window without a GPU would (a
  /// frame equal to the one drawn last is skipped), instead of only the screenshots.
  static std::unique_ptr<HeadlessPlatform> createDrawing(SizeI size);

  Renderer& renderer() override { return *renderer_; }
  AudioDevice& audio() override { return *audio_; }
  /// Hands over everything injected since the previous frame and returns kFrameSeconds (or the
  /// step set with setNextStep).
  double beginFrame(FrameInput& input) override;
  /// Remembered (the game may ask) but nothing waits: headless frames run as fast as they can.
  void setFramePacing(int vsyncCount, int targetFps) override;
  /// Tells the frame observer, if any, how long the frame took.
  void endFrame(bool drawn) override;
  /// `observer` (not owned; nullptr: none) hears of every frame from the next one on.
  void setFrameObserver(FrameObserver* observer) { observer_ = observer; }

  /// Queues a pointer event for the next frame, in order.
  void inject(const PointerEvent& event) { pendingPointers_.push_back(event); }
  /// Queues a key press for the next frame.
  void inject(Key key) { pendingKeys_.push_back(key); }
  /// The next frame reports quitRequested, as closing the window would.
  void requestQuit() { pendingQuit_ = true; }
  /// The next frame's real step in seconds, instead of kFrameSeconds (a replayed recording).
  void setNextStep(double seconds) { nextStep_ = seconds; }
  /// Frames are drawn at `size` from the next one on, as after resizing a window; false when
  /// the size is not positive.
  bool resize(SizeI size) { return renderer_->resizeOffscreen(size); }

  /// A platform that moves save files in and out (the browser's), played by a test: from now
  /// on saveTransfer() is `transfer` (not owned; nullptr: none, as by default).
  void offerSaveTransfer(SaveTransfer* transfer) { saveTransfer_ = transfer; }
  SaveTransfer* saveTransfer() override { return saveTransfer_; }
  /// Plays a platform round which something else asks the player to turn an upright phone (the
  /// browser page), as a replay of a game played there must.
  void setShowsPortraitNotice(bool shows) { showsPortraitNotice_ = shows; }
  bool showsPortraitNotice() const override { return showsPortraitNotice_; }

  SdlRenderer& sdlRenderer() { return *renderer_; }
  /// Frames begun so far.
  std::int64_t frameCount() const { return frames_; }
  int vsyncCount() const { return vsyncCount_; }
  int targetFps() const { return targetFps_; }

 private:
  HeadlessPlatform(std::unique_ptr<SdlRenderer> renderer, std::unique_ptr<AudioDevice> audio);

  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<AudioDevice> audio_;
  std::vector<PointerEvent> pendingPointers_;
  std::vector<Key> pendingKeys_;
  bool pendingQuit_ = false;
  SaveTransfer* saveTransfer_ = nullptr;
  bool showsPortraitNotice_ = false;
  double nextStep_ = -1;  // < 0: kFrameSeconds
  std::int64_t frames_ = 0;
  FrameObserver* observer_ = nullptr;
  std::chrono::steady_clock::time_point frameBegan_;
  int vsyncCount_ = 0;
  int targetFps_ = -1;
};

}  // namespace host::sdl
