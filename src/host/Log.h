#pragma once
// The one host log. Game code writes information, warning and error lines with the exact
// texts of the game; the sink decides where they go (standard error by default, a capture in
// tests). Writing is thread-safe so a crash-test child or a helper thread can log too.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class LogLevel { Info, Warning, Error };

/// One written line: its level and its text, without the "[info] " prefix.
struct LogLine {
  LogLevel level;
  std::string text;
  bool operator==(const LogLine&) const = default;
};

namespace log {
/// Writes an information line. Runs on any thread; the text is copied.
void info(std::string_view text);
/// Writes a warning line.
void warning(std::string_view text);
/// Writes an error line.
void error(std::string_view text);
/// Writes a line of the given level.
void write(LogLevel level, std::string_view text);

/// Where lines go. The default sink prints "[info] ...", "[warn] ...", "[error] ..." to stderr.
using Sink = std::function<void(const LogLine&)>;
/// Replaces the sink; returns the previous one. An empty sink restores the default.
Sink setSink(Sink sink);
/// The prefix the default sink prints for a level ("[info]", "[warn]", "[error]").
std::string_view prefix(LogLevel level);

/// A place kept in the log's order for the lines of work handed to another thread: what is
/// written through it appears where it was opened, and lines written by anyone else after it
/// opened wait behind it (in order) until it is closed. While it is the oldest place still
/// open, its lines go out at once. Closing twice, or destroying it, closes it once.
class Slot {
 public:
  Slot();
  ~Slot();
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  void write(LogLevel level, std::string_view text);
  void info(std::string_view text) { write(LogLevel::Info, text); }
  void error(std::string_view text) { write(LogLevel::Error, text); }
  /// Lets the lines held behind it go out.
  void close();

  struct State;

 private:
  std::shared_ptr<State> state_;
};
}  // namespace log

/// Captures every log line while it lives (tests). Nested captures stack; the innermost gets
/// the lines and, when `passThrough` is set, hands them on to the sink that was there before.
class LogCapture {
 public:
  explicit LogCapture(bool passThrough = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// Every line captured so far, in order.
  std::vector<LogLine> lines() const;
  /// Only the texts of the lines of one level.
  std::vector<std::string> texts(LogLevel level) const;
  /// True when some captured line of the level has exactly this text.
  bool has(LogLevel level, std::string_view text) const;
  /// True when some captured line of the level starts with this text.
  bool hasPrefix(LogLevel level, std::string_view start) const;
  void clear();

 private:
  struct State;
  State* state_;
  log::Sink previous_;
};

}  // namespace host
