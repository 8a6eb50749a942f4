#pragma once
// `granja --record FILE`: the window game, written down as it is played. Before the scene is
// built this takes a consistent copy of the save (through the store) and of the settings,
// fixes the seed and the date (the ones given, else a fresh seed and today) so the replay can
// start from the same, opens the recording and wraps the window's platform in the recorder.
//
// In the browser every game is recorded, in memory (host::record::MemoryRecording): a player
// who meets a fault has nothing to start again with --record, and the page has no log to send.
// "Guardar grabación" downloads it as partida.rec.
#include <cstdint>
#include <memory>
#include <string>

#include "CommandLine.h"
#include "host/core/Date.h"
#include "host/record/RecordingPlatform.h"

namespace granja_app {

class GameRecording {
 public:
  /// Starts a recording of a game on `window` as `line` describes; `line`'s seed and date are
  /// filled in for the game to use. nullptr and `error` when it cannot start.
  static std::unique_ptr<GameRecording> start(CommandLine& line, host::Platform& window, std::string& error);
  /// Starts the browser's recording of the game on `page` (which must offer downloads), with
  /// the seed and date the game is given. nullptr and `error` when it cannot start.
  static std::unique_ptr<GameRecording> startInBrowser(host::Platform& page, std::uint64_t seed, host::Date date,
                                                       std::string& error);
  /// Closes the recording (with the picture of the last frame) if finish() was not called.
  ~GameRecording();

  /// The platform the engine must run on.
  host::Platform& platform() { return *platform_; }
  /// Closes the recording with the picture of the last frame; call before the window goes.
  void finish();

 private:
  explicit GameRecording(std::unique_ptr<host::record::RecordingPlatform> platform);
  std::unique_ptr<host::record::RecordingPlatform> platform_;
};

/// The word after "platform" on a recording's first line for a game played in the browser; a
/// desktop recording has none. The replay shows the browser's save buttons for it.
inline constexpr const char* kBrowserPlatformWord = "web";
/// The name a recording downloaded from the browser gets.
inline constexpr const char* kBrowserRecordingName = "partida.rec";

/// The program's version, as recordings name it.
const char* programVersion();
/// The word a recording's first line gives for a scene ("farm", "demo").
const char* sceneWord(layout::SceneKind kind);

}  // namespace granja_app
