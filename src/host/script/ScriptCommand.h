#pragma once
// One command of the headless driver's script, as parsed. Running it needs the scene and is the
// driver's business; this is only what the line said.
#include <cstdint>
#include <string>

namespace host {

enum class ScriptCommandKind : std::uint8_t {
  Frames,       ///< `frames N`: run N frames
  Seconds,      ///< `seconds S`: run frames until S real seconds have passed
  GameSeconds,  ///< `game-seconds S`: run frames until S game seconds have passed
  Tap,          ///< `tap X Y`: a touch begins at (X, Y) one frame and ends the next
  TapCell,      ///< `tap-cell MAP X Y`: tap the screen point over cell (X, Y, 0) of map MAP
  Touch,        ///< `touch ID PHASE X Y`: one touch event, for drags and pinches
  Press,        ///< `press NAME`: press the shown button or object NAME
  Print,        ///< `print NAME`: print the label's text, or shown/hidden
  Screenshot,   ///< `screenshot FILE.png`: save the frame as a person would see it
  Quit,         ///< `quit`: end the run normally
};

/// The phase words of `touch`.
enum class ScriptTouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };

struct ScriptCommand {
  ScriptCommandKind kind = ScriptCommandKind::Quit;
  int line = 0;                  ///< 1-based line of the script it came from
  std::int64_t frames = 0;       ///< Frames: 0 .. 1e9
  double seconds = 0;            ///< Seconds, GameSeconds: 0 .. 1e7
  float x = 0, y = 0;            ///< Tap, Touch: screen pixels, origin top-left, y down
  int cellX = 0, cellY = 0;      ///< TapCell
  std::int64_t touchId = 0;      ///< Touch
  ScriptTouchPhase phase = ScriptTouchPhase::Began;  ///< Touch
  std::string name;              ///< TapCell: the map; Press, Print: the object; Screenshot: the file
};

}  // namespace host
