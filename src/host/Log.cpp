/*
 * Routes each log line to one process-wide sink and lets a capture stand in for that sink while it
 * lives. Writers copy the sink under a mutex and call the copy after releasing it; setSink swaps
 * the sink under the same mutex. A LogCapture installs a closure that stores lines under a mutex
 * of its own, and puts the previous sink back on destruction, so nested captures must end in
 * reverse order of creation.
 */
#include "host/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include "host/core/ProcessState.h"

namespace host {
namespace {

// A function-local static is built on first use, so a line logged while other statics are still
// being initialised finds a ready mutex.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}

void defaultSink(const LogLine& line) {
  std::string out;
  // Ten extra bytes cover the longest prefix, "[error]" with 7, plus the space and the newline: 9
  // in all.
  out.reserve(line.text.size() + 10);
  out.append(log::prefix(line.level)).append(" ").append(line.text).append("\n");
  std::fwrite(out.data(), 1, out.size(), stderr);
}

log::Sink& currentSink() {
  static log::Sink sink = defaultSink;
  return sink;
}

// A test that ended with a capture still installed must not swallow the next test's lines.
const ProcessReset resetSink{[] { log::setSink({}); }, ProcessState::Kind::Harness};

}  // namespace

namespace log {

std::string_view prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "[info]";
    case LogLevel::Warning: return "[warn]";
    case LogLevel::Error: return "[error]";
  }
  return "[info]";
}

void write(LogLevel level, std::string_view text) {
  Sink sink;
  {
    std::lock_guard lock(sinkMutex());
    sink = currentSink();
  }
  // Called outside the lock so a sink may itself log or take its own locks.
  sink(LogLine{level, std::string(text)});
}

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }

Sink setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  Sink previous = currentSink();
  currentSink() = sink ? std::move(sink) : Sink(defaultSink);
  return previous;
}

}  // namespace log

struct LogCapture::State {
  mutable std::mutex mutex;
  std::vector<LogLine> lines;
};

LogCapture::LogCapture(bool passThrough) : state_(new State) {
  State* state = state_;
  std::shared_ptr<log::Sink> before = std::make_shared<log::Sink>();
  previous_ = log::setSink([state, before, passThrough](const LogLine& line) {
    {
      // The lock ends before the line is handed on; otherwise a next sink that queried this
      // capture would block on the non-recursive mutex.
      std::lock_guard lock(state->mutex);
      state->lines.push_back(line);
    }
    if (passThrough && *before) (*before)(line);
  });
  *before = previous_;
}

LogCapture::~LogCapture() {
  log::setSink(previous_);
  delete state_;
}

// Returns a copy made under the lock, so later lines do not change the result.
std::vector<LogLine> LogCapture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

std::vector<std::string> LogCapture::texts(LogLevel level) const {
  std::lock_guard lock(state_->mutex);
  std::vector<std::string> out;
  for (const auto& l : state_->lines)
    if (l.level == level) out.push_back(l.text);
  return out;
}

bool LogCapture::has(LogLevel level, std::string_view text) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& l : state_->lines)
    if (l.level == level && l.text == text) return true;
  return false;
}

bool LogCapture::hasPrefix(LogLevel level, std::string_view start) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& l : state_->lines)
    if (l.level == level && std::string_view(l.text).starts_with(start)) return true;
  return false;
}

void LogCapture::clear() {
  std::lock_guard lock(state_->mutex);
  state_->lines.clear();
}

}  // namespace host
