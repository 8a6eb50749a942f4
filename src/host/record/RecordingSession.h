#pragma once
// Whether this run of the game is being recorded or is a replay, for the screens that offer
// "Guardar grabación". The program sets it up when it starts recording or replaying; a screen
// asks only `offered()` and `save()`, and knows nothing of files or threads.
//
// A replay answers `save()` with the same words as the recorded game did, so the picture of
// the replayed game is the picture the player saw.
#include <functional>
#include <string>

#include "host/core/ProcessState.h"

namespace host::record {

class RecordingSession {
 public:
  enum class Mode { None, Recording, Replaying };

  /// What the player is told once the recording was saved.
  static constexpr const char* kSavedText = "Grabación guardada.";
  /// ... and when it could not be.
  static constexpr const char* kFailedText = "No se pudo guardar la grabación.";

  /// Recording: `save` completes the recording up to the current frame, false when it cannot.
  static void startRecording(std::function<bool()> save);
  /// Replaying: saves are passed over.
  static void startReplaying();
  /// Back to a game that is neither.
  static void stop();

  static Mode mode();
  /// True while recording or replaying: the pause screen shows the save button.
  static bool offered() { return mode() != Mode::None; }
  /// The button's work; returns the text to show the player.
  static std::string save();

 private:
  static inline Mode mode_ = Mode::None;
  static inline std::function<bool()> save_;
  static inline host::ProcessReset reset_{[] {
    mode_ = Mode::None;
    save_ = nullptr;
  }};
};

}  // namespace host::record
