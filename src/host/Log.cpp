#include "host/Log.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>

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

// A line written while a slot older than it is open, or a slot's place in the order. Guarded
// by sinkMutex.
struct Held {
  LogLine line;
  std::shared_ptr<log::Slot::State> slot;
};
std::deque<Held>& held() {
  static std::deque<Held> lines;
  return lines;
}
// One thread at a time hands held lines to the sink, so they reach it in order.
bool draining = false;

}  // namespace

struct log::Slot::State {
  std::vector<LogLine> lines;  // written while an older place was still held
  bool closed = false;
};

namespace {

// Hands the held lines to the sink up to the oldest slot still open (whose lines so far go out
// too). The caller holds `lock` on sinkMutex; it is released while the sink runs.
void drainHeld(std::unique_lock<std::mutex>& lock) {
  if (draining) return;  // the thread already draining takes what was added
  draining = true;
  while (!held().empty()) {
    std::vector<LogLine> out;
    Held& front = held().front();
    const bool openSlot = front.slot && !front.slot->closed;
    if (front.slot)
      out.swap(front.slot->lines);
    else
      out.push_back(std::move(front.line));
    if (!openSlot) held().pop_front();
    log::Sink sink = currentSink();
    lock.unlock();
    for (const LogLine& line : out) sink(line);
    lock.lock();
    // The slot still open and with nothing new: the lines behind it wait for its close.
    if (openSlot && !held().front().slot->closed && held().front().slot->lines.empty()) break;
  }
  draining = false;
}

// A test that ended with a capture still installed must not swallow the next test's lines.
const ProcessReset resetSink{[] { log::setSink({}); }, ProcessState::Kind::Harness};

// Nor may a place left held hold back the next test's lines: what waited goes out, in order.
const ProcessReset resetHeld{[] {
                               std::unique_lock lock(sinkMutex());
                               for (Held& h : held())
                                 if (h.slot) h.slot->closed = true;
                               drainHeld(lock);
                             },
                             ProcessState::Kind::Harness};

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
    // Behind an open slot, or while held lines go out: wait in order.
    if (!held().empty() || draining) {
      held().push_back({LogLine{level, std::string(text)}, nullptr});
      return;
    }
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

Slot::Slot() : state_(std::make_shared<State>()) {
  std::lock_guard lock(sinkMutex());
  held().push_back({LogLine{}, state_});
}

Slot::~Slot() { close(); }

void Slot::write(LogLevel level, std::string_view text) {
  std::unique_lock lock(sinkMutex());
  state_->lines.push_back(LogLine{level, std::string(text)});
  // The oldest place still held: its lines go out now.
  if (!held().empty() && held().front().slot == state_) drainHeld(lock);
}

void Slot::close() {
  std::unique_lock lock(sinkMutex());
  if (state_->closed) return;
  state_->closed = true;
  drainHeld(lock);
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
