#pragma once
// `granja --headless --replay FILE`: plays a recording back. The whole file is read and checked
// first; what cannot be replayed exactly stops here with one error line naming the line (exit
// code 1). The game then starts from the recording's own copy of the save, in a folder of its
// own (a new temporary one, removed afterwards, or the empty folder given with --data-dir, left
// for a look at the store), with the recorded seed, date, size and scene, and runs the recorded
// frames. No other save is ever opened.
#include "CommandLine.h"

namespace granja_app {

/// Replays `line.options.replay`; returns the exit code.
int runReplay(const CommandLine& line);

}  // namespace granja_app
