#include "CommandLine.h"

#include <vector>

namespace granja_app {

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
  CommandLineResult result;
  // The scene options are ours; everything else goes to the host's parser as it came.
  std::vector<std::string_view> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--demo") {
      result.line.scene = layout::SceneKind::Demo;
      continue;
    }
    if (arg.starts_with("--demo=")) {
      result.error = "option --demo takes no value";
      return result;
    }
    rest.push_back(arg);
  }
  host::ProgramOptionsResult parsed =
      host::parseProgramOptions(std::span<const std::string_view>(rest));
  result.line.options = std::move(parsed.options);
  result.error = std::move(parsed.error);
  return result;
}

std::string usage(std::string_view program) {
  return host::programUsage(program) +
         "  --demo               open the demo scene instead of the farm\n";
}

}  // namespace granja_app
