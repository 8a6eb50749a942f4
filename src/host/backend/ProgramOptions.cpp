/*
 * Turns the command line into a ProgramOptions, or into one message saying what is wrong. The
 * argc/argv overload wraps the arguments as string views and passes them to the span overload,
 * which does the work in two stages: a loop reads each argument by itself, then a chain of checks
 * after the loop refuses options that do not go together. The first problem ends parsing, and the
 * options read up to then stay in the result, so a caller looks at ok() before using them. Numbers
 * go through one strict reader, which the size parser shares.
 */
#include "host/backend/ProgramOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <set>
#include <vector>

namespace host {
namespace {

// Used by both the range check in parseSize and the text of the --size error, so the limit shown
// is the limit applied.
constexpr int kMaxSide = kMaxFrameSide;

// Succeeds only when the whole text is one unsigned run of digits that fits Int. On failure `out`
// may still have been written: "12x" leaves 12 in it and returns false, so callers must go by the
// return value.
template <typename Int>
bool parseWhole(std::string_view text, Int& out) {
  // from_chars would accept a minus for signed types, so signs are turned away first; "-5" fails
  // here.
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both halves matter: a number too large for Int shows in `ec`, while trailing text shows in
  // `end`. For "12x" the reading stops at the x, short of the end of the text.
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<SizeI> parseSize(std::string_view text) {
  // Splits at the first x only. "800x450" gives "800" and "450"; "1x2x3" leaves "2x3" as the
  // height, which parseWhole refuses, as it does the empty side of "x450".
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  SizeI size;
  if (!parseWhole(text.substr(0, x), size.w) || !parseWhole(text.substr(x + 1), size.h))
    return std::nullopt;
  // Zero passes parseWhole, so the lower bound is checked here together with the upper one.
  if (size.w < 1 || size.h < 1 || size.w > kMaxSide || size.h > kMaxSide) return std::nullopt;
  return size;
}

ProgramOptionsResult parseProgramOptions(std::span<const std::string_view> args) {
  ProgramOptionsResult result;
  ProgramOptions& o = result.options;
  // Returns a copy of the result with the message set, so each check can leave the function with a
  // single `return fail(...)`.
  auto fail = [&result](std::string message) {
    result.error = std::move(message);
    return result;
  };

  // Holds names without their values, so "--seed 1 --seed=2" counts as given twice. The views
  // point into the caller's text, which has to outlive this call.
  std::set<std::string_view> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (arg.starts_with("--")) {
      // Only the first '=' separates, so a value may contain more of them: "--data-dir=a=b" gives
      // the value "a=b".
      if (const std::size_t eq = arg.find('='); eq != std::string_view::npos) {
        name = arg.substr(0, eq);
        inlineValue = arg.substr(eq + 1);
      }
    } else {
      return fail(fmt::format("unexpected argument '{}' (options start with --; see --help)", arg));
    }

    // A new option has to be named in one of these two lists, or it is refused as unknown before
    // its branch below is reached.
    const bool takesValue = name == "--script" || name == "--data-dir" || name == "--seed" ||
                            name == "--date" || name == "--size" || name == "--record" ||
                            name == "--replay" || name == "--screenshot-at" || name == "--stop-at";
    const bool isFlag =
        name == "--headless" || name == "--fullscreen" || name == "--vsync" || name == "--help";
    if (!takesValue && !isFlag) return fail(fmt::format("unknown option '{}' (see --help)", name));
    // Which of two values was meant cannot be guessed: an option given twice is refused
    // (--screenshot-at is the one meant to be repeated: one picture each).
    if (name != "--screenshot-at" && !given.insert(name).second)
      return fail(fmt::format("option {} is given twice", name));
    if (isFlag) {
      if (inlineValue) return fail(fmt::format("option {} takes no value", name));
      if (name == "--headless") o.headless = true;
      else if (name == "--fullscreen") o.fullscreen = true;
      else if (name == "--vsync") o.vsync = true;
      else o.help = true;
      continue;
    }

    std::string_view value;
    // A next argument starting with "--" is taken for another option, not for the value; such a
    // value can still be given inline, as in "--data-dir=--odd". A lone "-" is accepted, which
    // --script needs for standard input.
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size() && (!args[i + 1].starts_with("--") || args[i + 1] == "-")) {
      value = args[++i];
    } else {
      return fail(fmt::format("option {} needs a value", name));
    }
    // Catches "--seed=" as well as an empty next argument. In the options an empty string means
    // "not given", so an empty value would otherwise be lost silently.
    if (value.empty()) return fail(fmt::format("option {} needs a value", name));

    if (name == "--script") {
      o.script = value;
    } else if (name == "--record") {
      o.record = value;
    } else if (name == "--replay") {
      o.replay = value;
    } else if (name == "--screenshot-at" || name == "--stop-at") {
      // Frames count from 1, so 0 is refused along with text that is not a number.
      std::int64_t frame = 0;
      if (!parseWhole(value, frame) || frame < 1)
        return fail(fmt::format("{} needs a frame number from 1 on, not '{}'", name, value));
      if (name == "--stop-at") {
        o.stopAt = frame;
        continue;
      }
      // The picture's file is the next argument.
      if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].starts_with("--"))
        return fail("--screenshot-at needs a frame number and a file, e.g. --screenshot-at 120 end.png");
      // By now `i` is at the frame number, or at the option itself when the number came inline.
      // "--screenshot-at 120 end.png" and "--screenshot-at=120 end.png" therefore both find the
      // file one argument further on.
      o.screenshotsAt.push_back({frame, std::string(args[++i])});
    } else if (name == "--data-dir") {
      o.dataDir = value;
    } else if (name == "--seed") {
      std::uint64_t seed = 0;
      if (!parseWhole(value, seed))
        return fail(fmt::format("--seed needs a whole number from 0 to 18446744073709551615, "
                                "not '{}'", value));
      // The optional keeps an explicit seed of 0 distinct from no seed at all.
      o.seed = seed;
    } else if (name == "--date") {
      o.date = Date::parse(value);
      if (!o.date)
        return fail(fmt::format("--date needs a calendar date as YYYY-MM-DD, not '{}'", value));
    } else {
      // --size is the only value option left for this branch. An option added to `takesValue`
      // without a branch of its own would end up here and be read as a size.
      const auto size = parseSize(value);
      if (!size)
        return fail(fmt::format("--size needs WIDTHxHEIGHT in pixels (1 to {} each), e.g. "
                                "1280x720, not '{}'", kMaxSide, value));
      o.size = *size;
    }
  }

  // Errors found inside the loop have already returned, so --help skips just the combination
  // checks below.
  if (o.help) return result;  // usage is printed whatever else was given
  // With --replay the recording supplies what a script, seed or date would set, so those are
  // refused. Without it the frame options have nothing to count; if both were given, the message
  // names --stop-at.
  if (!o.replay.empty()) {
    if (!o.headless) return fail("--replay works only with --headless");
    if (!o.script.empty()) return fail("--replay and --script cannot be used together");
    if (o.seed || o.date) return fail("--replay takes the seed and the date from the recording");
  } else if (!o.screenshotsAt.empty() || o.stopAt) {
    return fail(fmt::format("{} works only with --replay", o.stopAt ? "--stop-at" : "--screenshot-at"));
  }
  // This also keeps --record and --replay apart: --replay has already been required to come with
  // --headless, which --record does not allow.
  if (!o.record.empty() && o.headless) return fail("--record works only in the window, not with --headless");
  // A headless run needs exactly one source of input: both together were refused above, neither is
  // refused here.
  if (o.headless && o.script.empty() && o.replay.empty())
    return fail("--headless needs --script FILE (or --script - to read standard input) or --replay FILE");
  if (!o.headless && !o.script.empty()) return fail("--script works only with --headless");
  if (o.headless && o.fullscreen) return fail("--fullscreen has no meaning with --headless");
  if (o.headless && o.vsync) return fail("--vsync has no meaning with --headless");
  return result;
}

// The views refer to argv's text without copying it. The result does not depend on them
// afterwards, since the options store their own strings. An argc of 0 or 1 gives an empty list and
// so the default options.
ProgramOptionsResult parseProgramOptions(int argc, const char* const* argv) {
  std::vector<std::string_view> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseProgramOptions(std::span<const std::string_view>(args));
}

// The text is a format string in which {0} is the program's name, used once per form of the
// command; a literal brace added to it would have to be doubled.
std::string programUsage(std::string_view program) {
  return fmt::format(
      "usage: {0} [--data-dir DIR] [--size WxH] [--fullscreen] [--seed N] [--date YYYY-MM-DD]\n"
      "             [--record FILE] [--vsync]\n"
      "       {0} --headless --script FILE|- [--data-dir DIR] [--size WxH] [--seed N]\n"
      "             [--date YYYY-MM-DD]\n"
      "       {0} --headless --replay FILE [--screenshot-at N FILE]... [--stop-at N]\n"
      "             [--data-dir EMPTY-DIR]\n"
      "\n"
      "  --headless           run without a window, 1/60 s per frame, driven by a script\n"
      "  --script FILE|-      the script's commands, from FILE or standard input (-)\n"
      "  --data-dir DIR       keep the save and settings in DIR\n"
      "  --seed N             seed the game's randomness (a whole number)\n"
      "  --date YYYY-MM-DD    the calendar date the game sees\n"
      "  --size WxH           window or picture size in pixels (default 1280x720)\n"
      "  --fullscreen         fill the screen\n"
      "  --vsync              keep the display's frame rate, whatever the game asks for\n"
      "  --record FILE        write the game into FILE as it is played, to replay it\n"
      "  --replay FILE        play a recording back from its own copy of the save\n"
      "  --screenshot-at N FILE  with --replay: a screenshot once frame N has run\n"
      "  --stop-at N          with --replay: stop once frame N has run\n"
      "  --help               show this text\n",
      program);
}

}  // namespace host
