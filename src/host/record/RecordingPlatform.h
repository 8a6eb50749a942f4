#pragma once
// Records a game at the platform seam: wraps the platform the game runs on (the window) and
// writes down, frame by frame, exactly what it hands the engine: the real step, the pointer
// events, the back key, the surface size and the window being closed. The step is rounded to
// whole microseconds before the engine sees it, so the game played and the game replayed get the
// very same numbers. Everything else passes straight through.
#include <memory>
#include <optional>

#include "host/platform/Platform.h"
#include "host/record/RecordingSink.h"

namespace host::record {

class RecordingPlatform final : public Platform {
 public:
  RecordingPlatform(Platform& inner, std::unique_ptr<RecordingSink> sink);
  ~RecordingPlatform() override;

  Renderer& renderer() override { return inner_->renderer(); }
  AudioDevice& audio() override { return inner_->audio(); }
  double beginFrame(FrameInput& input) override;
  void setFramePacing(int vsyncCount, int targetFps) override { inner_->setFramePacing(vsyncCount, targetFps); }
  void endFrame(bool drawn) override { inner_->endFrame(drawn); }
  bool drawsEveryFrame() const override { return inner_->drawsEveryFrame(); }
  // What the game shows depends on these (the browser's save buttons, its portrait notice): they
  // are the inner platform's, and a replay must be told them (the recording's first line).
  SaveTransfer* saveTransfer() override { return inner_->saveTransfer(); }
  bool showsPortraitNotice() const override { return inner_->showsPortraitNotice(); }

  /// Completes the recording up to the frame running now, with its picture (read as the next
  /// frame begins, once this one is drawn). False when the recording can no longer be written.
  bool save();
  /// Closes the recording with the picture of the last frame drawn. Once; the destructor does it too.
  void finish();

  RecordingSink& sink() { return *writer_; }

 private:
  std::optional<Image> lastPicture();

  Platform* inner_;
  std::unique_ptr<RecordingSink> writer_;
  bool savePending_ = false;
  bool finished_ = false;
};

}  // namespace host::record
