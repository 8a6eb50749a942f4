#pragma once
// A list of listeners that is safe to change while it is being called: a listener may add or
// remove listeners (itself included) or clear the list. Listeners added during a call are not
// called by that call; removed ones are skipped at once. An exception from one listener is
// caught and written as an error line naming `context`, and the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/Log.h"

namespace host {

/// Identifies one added listener; 0 is "none".
using ListenerId = std::uint64_t;

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  /// Adds a listener at the end; returns the id to remove it with. An empty function is ignored
  /// (returns 0).
  ListenerId add(Fn fn) {
    if (!fn) return 0;
    // While a call is running the list itself must not move (a running listener lives in it),
    // so additions wait in `added_` until the call is over.
    (depth_ > 0 ? added_ : entries_).push_back(Entry{++lastId_, std::move(fn), false});
    return lastId_;
  }
  /// Removes one listener; false when the id is unknown.
  bool remove(ListenerId id) {
    for (auto* list : {&entries_, &added_}) {
      for (auto& e : *list) {
        if (e.id == id && !e.removed) {
          e.removed = true;
          settle();
          return true;
        }
      }
    }
    return false;
  }
  /// Removes every listener.
  void clear() {
    for (auto& e : entries_) e.removed = true;
    for (auto& e : added_) e.removed = true;
    settle();
  }
  /// Number of listeners.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.removed ? 0 : 1;
    for (const auto& e : added_) n += e.removed ? 0 : 1;
    return n;
  }
  /// True when there is no listener.
  bool empty() const { return size() == 0; }

  /// Calls every listener in the order added. `context` names the caller in error lines.
  void invoke(const char* context, Args... args) {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].removed) continue;
      try {
        entries_[i].fn(args...);
      } catch (const std::exception& e) {
        log::error(std::string("Error in a listener of ") + context + ": " + e.what());
      } catch (...) {
        log::error(std::string("Error in a listener of ") + context + ": unknown exception");
      }
    }
    --depth_;
    settle();
  }

 private:
  struct Entry {
    ListenerId id;
    Fn fn;
    bool removed;
  };
  void settle() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    for (auto& e : added_)
      if (!e.removed) entries_.push_back(std::move(e));
    added_.clear();
  }
  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  ListenerId lastId_ = 0;
  int depth_ = 0;
};

}  // namespace host
