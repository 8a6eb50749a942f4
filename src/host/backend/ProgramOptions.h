#pragma once
// The programs' command line. Options are matters of the host (where data lives, how big the
// window is, how the headless driver is fed), never game configuration:
//   --headless            run without a window (needs --script)
//   --script FILE | -     the headless driver's commands, from a file or standard input
//   --data-dir DIR        the data folder instead of the default one
//   --seed N              seed of the game's randomness (0 .. 2^64-1)
//   --date YYYY-MM-DD     the local calendar date the game sees
//   --size WxH            window or offscreen size in pixels (default 1280x720)
//   --fullscreen          fill the screen (window only)
//   --vsync               keep the display's frame rate whatever the game asks (window only)
//   --record FILE         write the game as it is played into FILE (window only)
//   --replay FILE         play a recording back (headless, instead of --script)
//   --screenshot-at N FILE  with --replay: a screenshot once frame N has run (repeatable)
//   --stop-at N           with --replay: stop once frame N has run
//   --help                print the usage and stop
// Each option takes its value as the next argument or after '=' (--size=800x450).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Date.h"
#include "host/render/Geometry.h"

namespace host {

struct ProgramOptions {
  bool headless = false;
  std::string script;                  ///< "" = none, "-" = standard input
  std::string dataDir;                 ///< "" = the default data folder
  std::optional<std::uint64_t> seed;
  std::optional<Date> date;           ///< read by Date::parse, the one reader of dates
  SizeI size{1280, 720};
  bool fullscreen = false;
  bool vsync = false;                  ///< the window keeps the display's rate
  std::string record;                  ///< "" = not recording
  std::string replay;                  ///< "" = not replaying
  struct Screenshot {
    std::int64_t frame = 0;
    std::string file;
    bool operator==(const Screenshot&) const = default;
  };
  std::vector<Screenshot> screenshotsAt;
  std::optional<std::int64_t> stopAt;
  bool help = false;
};

/// The outcome of parsing: the options, or a message saying what is wrong (and then `ok` false).
struct ProgramOptionsResult {
  ProgramOptions options;
  std::string error;
  bool ok() const { return error.empty(); }
};

/// Parses the arguments after the program name. An option given twice is an error.
ProgramOptionsResult parseProgramOptions(std::span<const std::string_view> args);
/// The same from main()'s argc/argv (argv[0] is skipped).
ProgramOptionsResult parseProgramOptions(int argc, const char* const* argv);
/// The --help text; `program` is the name to show.
std::string programUsage(std::string_view program);

/// Parses "WxH" with both sides 1..4096; std::nullopt otherwise.
std::optional<SizeI> parseSize(std::string_view text);

}  // namespace host
