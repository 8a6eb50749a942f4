#pragma once
// The headless driver's script language: one command a line; '#' starts a comment that runs to
// the end of the line (so names cannot hold '#'); blank lines are skipped; words are separated
// by spaces or tabs. NAME (press, print), MAP (tap-cell) and FILE (screenshot) are the rest of
// the line, trimmed, so they may contain spaces:
//   frames N                 N whole frames, 0 .. 1000000000
//   seconds S                real seconds, 0 .. 10000000, decimals allowed
//   game-seconds S           game seconds, same range
//   tap X Y                  screen pixels
//   tap-cell MAP X Y         X, Y whole cell coordinates (may be negative)
//   touch ID began|moved|stationary|ended|cancelled X Y
//   press NAME
//   print NAME
//   screenshot FILE.png
//   quit
// A bad line gives "script line N: <what is wrong> (in "<the line>")".
#include <string>
#include <string_view>
#include <vector>

#include "host/script/ScriptCommand.h"

namespace host {

/// What one line held.
struct ParsedScriptLine {
  enum class Kind { Command, Empty, Error };
  Kind kind = Kind::Empty;
  ScriptCommand command;  ///< for Kind::Command
  std::string error;      ///< for Kind::Error: the whole message, line number included
};

/// Parses one line (without its line break; a trailing '\r' is ignored). `lineNumber` is 1-based
/// and goes into the command and any message.
ParsedScriptLine parseScriptLine(std::string_view line, int lineNumber);

/// A whole script: its commands in order, or the first error.
struct ParsedScript {
  std::vector<ScriptCommand> commands;
  std::string error;  ///< empty when every line parsed
  int errorLine = 0;
  bool ok() const { return error.empty(); }
};

/// Parses a whole script text; stops at the first bad line.
ParsedScript parseScript(std::string_view text);

}  // namespace host
