#pragma once
// The command line of `granja`: the host's options (host/backend/ProgramOptions.h) plus the
// choice of scene, which is the program's own business:
//   --demo    open the demo scene instead of the farm
#include <string>
#include <string_view>

#include "host/backend/ProgramOptions.h"
#include "layout/Scenes.h"

namespace granja_app {

struct CommandLine {
  host::ProgramOptions options;
  layout::SceneKind scene = layout::SceneKind::Farm;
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
