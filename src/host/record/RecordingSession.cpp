/*
 * Keeps one process-wide mode and, while recording, the function that completes the recording;
 * save() turns the two into the text for the player, and a replay never calls that function.
 */
#include "host/record/RecordingSession.h"

#include "host/Log.h"

namespace host::record {

void RecordingSession::startRecording(std::function<bool()> save) {
  mode_ = Mode::Recording;
  save_ = std::move(save);
}

void RecordingSession::startReplaying() {
  mode_ = Mode::Replaying;
  save_ = nullptr;
}

void RecordingSession::stop() {
  mode_ = Mode::None;
  save_ = nullptr;
}

RecordingSession::Mode RecordingSession::mode() { return mode_; }

std::string RecordingSession::save() {
  switch (mode_) {
    case Mode::Recording:
      // An empty function counts as a failed save.
      return save_ && save_() ? kSavedText : kFailedText;
    case Mode::Replaying:
      log::info("the replay passes over the recorded game's save of its recording");
      return kSavedText;
    case Mode::None:
      break;
  }
  return kFailedText;
}

}  // namespace host::record
