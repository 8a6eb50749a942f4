#pragma once
// The command line of `granja`: the host's options (host/backend/ProgramOptions.h) plus the
// choice of scene, which is the program's own business:
//   --demo               open the demo scene instead of the farm
//   --export-save FILE   write a consistent single-file copy of the save (log merged) and stop
//   --check-save         run the start check on the save, say what it finds and stop (exit 0/1)
// and one hidden option for the kill tests (tests/app/GranjaKillTest.cpp):
//   --kill-at-write N    the program SIGKILLs itself just before its N-th store write
#include <string>
#include <string_view>

#include "host/backend/ProgramOptions.h"
#include "layout/Scenes.h"

namespace granja_app {

struct CommandLine {
  host::ProgramOptions options;
  layout::SceneKind scene = layout::SceneKind::Farm;
  /// --export-save: the file to write ("" = not asked).
  std::string exportSave;
  /// --check-save.
  bool checkSave = false;
  /// --kill-at-write (0 = never).
  long killAtWrite = 0;
};

/// The outcome of parsing: the command line, or what is wrong with it (`ok` false).
struct CommandLineResult {
  CommandLine line;
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Parses main()'s arguments (argv[0] is the program).
CommandLineResult parseCommandLine(int argc, const char* const* argv);
/// The --help text.
std::string usage(std::string_view program);

}  // namespace granja_app
