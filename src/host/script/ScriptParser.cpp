/*
 * Turns the text of a driver script into a list of commands or the first error. parseScript cuts
 * the text into lines and hands each to parseScriptLine, which drops the comment, splits off the
 * first word and lets parseArguments check the rest and fill the command. The small number and
 * word helpers answer bad input with an empty optional, which parseArguments turns into a message.
 * Words are views into the caller's text; names and messages are copied, so the result does not
 * depend on that text afterwards.
 */
#include "host/script/ScriptParser.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "host/core/FloatText.h"

namespace host {
namespace {

constexpr std::int64_t kMaxFrames = 1'000'000'000;
constexpr double kMaxSeconds = 10'000'000;

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// A '\r' is stripped only at the back, so lines ending in "\r\n" parse like the others. The result
// is a view into the same characters, which the pointer arithmetic of 'tap-cell' relies on.
std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isSpace(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The next word of `rest`, which loses it and the spaces before it.
std::string_view nextWord(std::string_view& rest) {
  rest = trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !isSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  rest = trim(rest);
  return word;
}

// Works on its own copy of the view: the caller's `rest` stays whole for the commands that take a
// name from it.
std::vector<std::string_view> words(std::string_view rest) {
  std::vector<std::string_view> out;
  while (!(rest = trim(rest)).empty()) out.push_back(nextWord(rest));
  return out;
}

template <typename Int>
std::optional<Int> wholeNumber(std::string_view text) {
  // std::from_chars accepts a leading '-' but not a '+', so the plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole word: '12x' stops at the x and is refused. A value too large
  // for Int is reported through `ec`.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> number(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = host::floatFromChars(text.data(), text.data() + text.size(), value);
  // Refusing NaN here matters to the callers: it would pass their range checks, as every
  // comparison with it is false.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<float> coordinate(std::string_view text) {
  const auto v = number(text);
  // The limit keeps the value well within the range of float before it is narrowed.
  if (!v || std::fabs(*v) > 1e9) return std::nullopt;
  return static_cast<float>(*v);
}

std::optional<ScriptTouchPhase> phaseWord(std::string_view w) {
  if (w == "began") return ScriptTouchPhase::Began;
  if (w == "moved") return ScriptTouchPhase::Moved;
  if (w == "stationary") return ScriptTouchPhase::Stationary;
  if (w == "ended") return ScriptTouchPhase::Ended;
  if (w == "cancelled") return ScriptTouchPhase::Cancelled;
  return std::nullopt;
}

bool endsWithPng(std::string_view file) {
  // A bare '.png' is refused, since something must come before the ending; 'A.PNG' passes.
  if (file.size() <= 4) return false;
  std::string_view ext = file.substr(file.size() - 4);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return ext[0] == '.' && lower(ext[1]) == 'p' && lower(ext[2]) == 'n' && lower(ext[3]) == 'g';
}

// Parses the words after the command name; returns the problem, or "" when `c` is filled.
std::string parseArguments(std::string_view verb, std::string_view rest, ScriptCommand& c) {
  const std::vector<std::string_view> args = words(rest);
  if (verb == "frames") {
    // The kind is set before the values are checked, so after a problem `c` may be partly filled
    // and must not be run.
    c.kind = ScriptCommandKind::Frames;
    const auto n = args.size() == 1 ? wholeNumber<std::int64_t>(args[0]) : std::nullopt;
    if (!n || *n < 0 || *n > kMaxFrames)
      return fmt::format("'frames' needs one whole number from 0 to {}, e.g. 'frames 60'", kMaxFrames);
    c.frames = *n;
    return {};
  }
  if (verb == "seconds" || verb == "game-seconds") {
    c.kind = verb == "seconds" ? ScriptCommandKind::Seconds : ScriptCommandKind::GameSeconds;
    const auto s = args.size() == 1 ? number(args[0]) : std::nullopt;
    if (!s || *s < 0 || *s > kMaxSeconds)
      return fmt::format("'{0}' needs one number of seconds from 0 to {1}, e.g. '{0} 2.5'", verb,
                         kMaxSeconds);
    c.seconds = *s;
    return {};
  }
  if (verb == "tap") {
    c.kind = ScriptCommandKind::Tap;
    const auto x = args.size() == 2 ? coordinate(args[0]) : std::nullopt;
    const auto y = args.size() == 2 ? coordinate(args[1]) : std::nullopt;
    if (!x || !y) return "'tap' needs two numbers X Y in screen pixels, e.g. 'tap 640 360'";
    c.x = *x;
    c.y = *y;
    return {};
  }
  if (verb == "tap-cell") {
    c.kind = ScriptCommandKind::TapCell;
    constexpr const char* kUsage =
        "'tap-cell' needs a map name and two whole numbers X Y, e.g. 'tap-cell MAP 3 -2'";
    // Three words are the minimum, not the exact count: a map name with spaces gives more, and the
    // numbers are the last two.
    if (args.size() < 3) return kUsage;
    const auto x = wholeNumber<int>(args[args.size() - 2]);
    const auto y = wholeNumber<int>(args[args.size() - 1]);
    if (!x || !y) return kUsage;
    // The map's name is everything before the two numbers, inner spaces kept.
    const std::string_view last = args[args.size() - 2];
    // Both views point into the same text, so their distance is the length before the first
    // number. For 'big map 3 -2' it is 8, which cuts out 'big map ' and trims it to 'big map'.
    c.name = trim(rest.substr(0, static_cast<std::size_t>(last.data() - rest.data())));
    c.cellX = *x;
    c.cellY = *y;
    return {};
  }
  if (verb == "touch") {
    c.kind = ScriptCommandKind::Touch;
    constexpr const char* kUsage =
        "'touch' needs ID began|moved|stationary|ended|cancelled X Y, e.g. 'touch 1 began 100 200'";
    if (args.size() != 4) return kUsage;
    const auto id = wholeNumber<std::int64_t>(args[0]);
    if (!id) return fmt::format("'touch' needs a whole number as its ID, not '{}'", args[0]);
    const auto phase = phaseWord(args[1]);
    if (!phase)
      return fmt::format("'touch' phase '{}' is not one of began, moved, stationary, ended, "
                         "cancelled",
                         args[1]);
    const auto x = coordinate(args[2]);
    const auto y = coordinate(args[3]);
    if (!x || !y) return kUsage;
    c.touchId = *id;
    c.phase = *phase;
    c.x = *x;
    c.y = *y;
    return {};
  }
  if (verb == "press" || verb == "print") {
    c.kind = verb == "press" ? ScriptCommandKind::Press : ScriptCommandKind::Print;
    // Taken from `rest` and not from `args`, so the spaces inside a name survive as written.
    c.name = trim(rest);
    if (c.name.empty()) return fmt::format("'{0}' needs the name of an object, e.g. '{0} NAME'", verb);
    return {};
  }
  if (verb == "screenshot") {
    c.kind = ScriptCommandKind::Screenshot;
    c.name = trim(rest);
    if (!endsWithPng(c.name))
      return "'screenshot' needs a file name ending in .png, e.g. 'screenshot farm.png'";
    return {};
  }
  if (verb == "quit") {
    c.kind = ScriptCommandKind::Quit;
    if (!args.empty()) return "'quit' takes no values";
    return {};
  }
  return fmt::format("unknown command '{}'", verb);
}

}  // namespace

ParsedScriptLine parseScriptLine(std::string_view line, int lineNumber) {
  ParsedScriptLine out;
  std::string_view text = line;
  if (const std::size_t hash = text.find('#'); hash != std::string_view::npos)
    text = text.substr(0, hash);
  text = trim(text);
  // A line that is blank or holds only a comment leaves with the default kind, Empty.
  if (text.empty()) return out;

  std::string_view rest = text;
  const std::string_view verb = nextWord(rest);
  out.command.line = lineNumber;
  const std::string problem = parseArguments(verb, rest, out.command);
  if (!problem.empty()) {
    out.kind = ParsedScriptLine::Kind::Error;
    // Quotes the line as it was given, comment included, so it can be found in the script by its
    // text.
    out.error = fmt::format("script line {}: {} (in \"{}\")", lineNumber, problem, trim(line));
    return out;
  }
  out.kind = ParsedScriptLine::Kind::Command;
  return out;
}

ParsedScript parseScript(std::string_view text) {
  ParsedScript script;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark from an editor
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // On a last line without a line break `end` is npos and substr takes all that is left. A text
    // that ends in a line break gives no extra empty line.
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Blank and comment lines count too, so the numbers match those an editor shows.
    ++lineNumber;
    ParsedScriptLine parsed = parseScriptLine(line, lineNumber);
    if (parsed.kind == ParsedScriptLine::Kind::Error) {
      script.error = std::move(parsed.error);
      script.errorLine = lineNumber;
      // The commands before the bad line are dropped as well, so a script with an error can't be
      // run halfway.
      script.commands.clear();
      return script;
    }
    if (parsed.kind == ParsedScriptLine::Kind::Command)
      script.commands.push_back(std::move(parsed.command));
  }
  return script;
}

}  // namespace host
