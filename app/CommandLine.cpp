/*
 * Walks the arguments once from left to right, takes out the scene and save options and leaves the
 * others, in their order, to the host's parser, which runs last. The first mistake found ends the
 * parse with its message in the result, so the host's parser runs only when this part found none.
 */
#include "CommandLine.h"

#include <charconv>
#include <vector>

namespace granja_app {

namespace {

// The value of an option given as "--name VALUE" or "--name=VALUE"; false when it is not
// this option. `i` moves past a value taken from the next argument.
bool optionValue(std::string_view name, int argc, const char* const* argv, int& i, std::string_view& value,
                 std::string& error) {
  const std::string_view arg = argv[i];
  if (arg == name) {
    // A missing value still counts as a match: the caller gets true with `error` set and must look
    // at `error` before it uses `value`.
    if (i + 1 >= argc) {
      error = "option " + std::string(name) + " needs a value";
      return true;
    }
    value = argv[++i];
    return true;
  }
  // The '=' must follow the name directly: in "--export-saves=x" place 13 holds 's', so it is no
  // match and goes to the host's parser.
  if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
    value = arg.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

CommandLineResult parseCommandLine(int argc, const char* const* argv) {
  CommandLineResult result;
  // The scene and save options are ours; everything else goes to the host's parser as it came.
  std::vector<std::string_view> rest;
  bool sawDemo = false, sawExport = false, sawCheck = false, sawKill = false;
  auto once = [&](bool& seen, std::string_view name) {
    if (seen) result.error = "option " + std::string(name) + " is given twice";
    seen = true;
    return result.error.empty();
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string_view value;
    if (arg == "--demo") {
      if (!once(sawDemo, arg)) return result;
      result.line.scene = layout::SceneKind::Demo;
      continue;
    }
    if (arg.starts_with("--demo=")) {
      result.error = "option --demo takes no value";
      return result;
    }
    if (arg == "--check-save") {
      if (!once(sawCheck, arg)) return result;
      result.line.checkSave = true;
      continue;
    }
    if (arg.starts_with("--check-save=")) {
      result.error = "option --check-save takes no value";
      return result;
    }
    if (optionValue("--export-save", argc, argv, i, value, result.error)) {
      if (!result.error.empty() || !once(sawExport, "--export-save")) return result;
      // "--export-save=" gets here with an empty value; stored, it would read as "not asked" and
      // the game would start instead.
      if (value.empty()) {
        result.error = "option --export-save needs a file name";
        return result;
      }
      result.line.exportSave = std::string(value);
      continue;
    }
    if (optionValue("--kill-at-write", argc, argv, i, value, result.error)) {
      if (!result.error.empty() || !once(sawKill, "--kill-at-write")) return result;
      long n = 0;
      // from_chars stops at the first character that is no digit, so "12x" leaves `end` short; a
      // number too big for long sets `ec`. 0 is refused because it stands for never.
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
      if (ec != std::errc{} || end != value.data() + value.size() || n < 1) {
        result.error = "option --kill-at-write needs a whole number from 1";
        return result;
      }
      result.line.killAtWrite = n;
      continue;
    }
    rest.push_back(arg);
  }
  // Checked after the loop, so the order of the two options does not matter.
  if (result.line.checkSave && !result.line.exportSave.empty()) {
    result.error = "options --check-save and --export-save cannot be used together";
    return result;
  }
  host::ProgramOptionsResult parsed =
      host::parseProgramOptions(std::span<const std::string_view>(rest));
  result.line.options = std::move(parsed.options);
  // Every earlier error has returned, so this overwrites an empty text.
  result.error = std::move(parsed.error);
  return result;
}

std::string usage(std::string_view program) {
  return host::programUsage(program) +
         "  --demo               open the demo scene instead of the farm\n"
         "  --export-save FILE   write a single-file copy of the save to FILE and stop\n"
         "                       (safe while the game is closed; FILE must not exist yet)\n"
         "  --check-save         check the save as the game does at start and stop\n"
         "                       (exit status 0: it can be played, 1: it cannot)\n";
}

}  // namespace granja_app
