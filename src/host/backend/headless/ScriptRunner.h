#pragma once
// The headless driver: runs a script (see host/script/ScriptParser.h for the language) against
// an engine on the HeadlessPlatform, one command after the other, injecting touches and running
// frames of exactly 1/60 real second. It knows objects only by name; nothing here is about
// farming.
//
// What the commands do, beyond what the parser checks:
//   frames N        N frames.
//   seconds S       ceil(S x 60) frames (1/60 s each).
//   game-seconds S  frames until the game clock moved S seconds; gives up (a failed line) after
//                   ScriptLimits::gameSecondsFrames frames, which is how a time scale of 0 ends.
//   tap X Y         touch 0 goes down at (X, Y) in one frame and up in the next (2 frames), as
//                   a mouse click does. Refused outside the screen, or while touch 0 is down.
//   tap-cell MAP X Y  the same at the screen point over the centre of cell (X, Y, 0) of the tile
//                   map on the object MAP. Refused when MAP is missing, hidden, not a tile map,
//                   there is no camera, or the cell lies off the screen.
//   touch ID PHASE X Y  queues one event for the next frame, runs no frame: began = down,
//                   moved and stationary = a move to (X, Y) (stationary when it does not move),
//                   ended = up, cancelled = cancel. Refused outside the screen, `began` for a
//                   touch that is down, any other phase for one that is not.
//   press NAME      Engine::press: a button's callbacks, or onPress and onTap of an object with
//                   an area. Refused when NAME is missing, hidden, disabled or has nothing to press.
//   print NAME      writes the text of the Label on NAME itself, else "shown" or "hidden", and
//                   a line break, to the output stream. Refused when there is no such object.
//   screenshot F    writes the last frame (one frame is run first when none has) as a PNG file
//                   (the folder must exist; a relative name is from the current folder).
//   quit            ends the run normally.
// A game that asks to quit (Engine::requestQuit) ends the run normally too, after that frame.
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Vec.h"
#include "host/script/ScriptCommand.h"

namespace host {
class Engine;
}
namespace host::sdl {
class HeadlessPlatform;
}

namespace host::headless {

/// How a run ended.
enum class ScriptEnd : std::uint8_t {
  Finished,     ///< every line ran
  Quit,         ///< a `quit` line, or the game asked to quit
  Failed,       ///< a bad line (it did not parse, or could not be carried out)
  Interrupted,  ///< the stop flag was raised (a signal) before the end
};

/// The outcome of ScriptRunner::run.
struct ScriptOutcome {
  ScriptEnd end = ScriptEnd::Finished;
  /// Failed: "script line N: <what is wrong> (in "<the line>")"; empty otherwise.
  std::string error;
  /// Failed and Interrupted: the line that was running (0 when none had started).
  int line = 0;
  /// Frames run by this call.
  std::int64_t frames = 0;
  /// True for Finished and Quit.
  bool ok() const { return end == ScriptEnd::Finished || end == ScriptEnd::Quit; }
};

/// Bounds that keep a script from running forever.
struct ScriptLimits {
  /// The most frames one `game-seconds` line may run before it fails.
  std::int64_t gameSecondsFrames = 1'000'000;
};

class ScriptRunner {
 public:
  /// A runner for `engine`, which must run on `platform`; `print` output goes to `out`.
  ScriptRunner(Engine& engine, sdl::HeadlessPlatform& platform, std::ostream& out,
               ScriptLimits limits = {});

  /// Checked before every frame: once `*flag` is true the run ends as Interrupted (the
  /// programs raise it on SIGINT and SIGTERM). nullptr: never.
  void setStopFlag(const std::atomic<bool>* flag) { stop_ = flag; }

  /// Parses the whole script first (a line that does not parse stops it before anything
  /// runs), starts the scene if no frame has started it yet, then carries out the commands in
  /// order until the end, `quit`, or the first line that cannot be carried out. A failure is also written as one error line to the log; an
  /// interruption as a warning.
  ScriptOutcome run(std::string_view scriptText);

 private:
  enum class Step : std::uint8_t { Continue, Quit, Interrupted, Failed };

  Step execute(const ScriptCommand& c);
  Step runFrames(std::int64_t n);
  Step runGameSeconds(double seconds);
  Step tapAt(Vec2 screen);
  Step tapCell(const ScriptCommand& c);
  Step touch(const ScriptCommand& c);
  Step press(const ScriptCommand& c);
  Step print(const ScriptCommand& c);
  Step screenshot(const ScriptCommand& c);
  Step fail(std::string problem);
  bool onScreen(Vec2 p) const;
  std::string outsideScreen(Vec2 p) const;
  bool isDown(std::int64_t id) const;

  Engine* engine_;
  sdl::HeadlessPlatform* platform_;
  std::ostream* out_;
  ScriptLimits limits_;
  const std::atomic<bool>* stop_ = nullptr;
  std::vector<std::int64_t> down_;  // touches the script holds down
  std::string problem_;             // why the current line failed
  std::int64_t frames_ = 0;
};

}  // namespace host::headless
