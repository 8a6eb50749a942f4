#pragma once
// One run of the game: the platform (a window, or headless with a script), the engine, the
// assets and the chosen scene, the frame loop, and the store closed at the end.
#include "CommandLine.h"

namespace host {
class Engine;
}

namespace granja_app {

/// Exit codes of `granja`.
inline constexpr int kExitOk = 0;
/// The run could not be carried out: a bad script line, no window, a stop signal mid-script.
inline constexpr int kExitFailed = 1;
/// The command line was wrong: an unknown option, a bad value, an unreadable script file.
inline constexpr int kExitUsage = 2;

/// Runs the game as the command line says and returns the exit code. Never throws.
int runGame(const CommandLine& line);

/// Seed, date, assets and scene as `line` gives them, then the scene started: the same for the
/// window, the headless driver and a replay.
void prepareGame(host::Engine& engine, const CommandLine& line, layout::SceneAssets& assets);

}  // namespace granja_app
