#pragma once
// A list of listeners that take one int32 value, called in the order they subscribed.
//
// Two ways to listen:
// - a member function of a receiver: `Subscribe<&Counter::Show>(this)`. Unsubscribing with the
//   same receiver and the same member function takes out one equal listener (the latest one
//   added, when the same listener was added twice).
// - any callable: `Subscribe(fn)` returns a token; `Unsubscribe(token)` takes it out.
// Raising works on a snapshot, so a listener may subscribe or unsubscribe while being called.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class ChangeNotification {
 public:
  /// Identifies a callable subscription; 0 is never handed out.
  using Token = std::uint64_t;

  /// Adds `receiver->*Method` at the end of the list.
  template <auto Method, class Receiver>
  void Subscribe(Receiver* receiver) {
    Add(Entry{receiver, &Call<Method, Receiver>, {}, 0});
  }
  /// Takes out one listener equal to `receiver->*Method`; does nothing when there is none.
  template <auto Method, class Receiver>
  void Unsubscribe(Receiver* receiver) {
    Remove([&](const Entry& e) { return e.receiver == receiver && e.thunk == &Call<Method, Receiver>; });
  }

  /// Adds a callable at the end of the list and returns its token.
  Token Subscribe(std::function<void(std::int32_t)> listener) {
    Token token = ++lastToken_;
    Add(Entry{nullptr, nullptr, std::move(listener), token});
    return token;
  }
  /// Takes out the callable of `token`; does nothing for an unknown token.
  void Unsubscribe(Token token) {
    Remove([&](const Entry& e) { return e.token == token && token != 0; });
  }

  /// True when nobody listens (raising is then skipped).
  bool empty() const { return entries_.empty(); }
  /// Number of listeners.
  std::size_t size() const { return entries_.size(); }
  /// Drops every listener (tests, between cases).
  void Clear() { entries_.clear(); }

  /// Calls every listener with `value`, in subscription order. A listener's failure propagates
  /// to the caller (the rest are not called).
  void Raise(std::int32_t value) const {
    if (entries_.empty()) return;
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot) {
      if (e.thunk)
        e.thunk(e.receiver, value);
      else
        e.callable(value);
    }
  }

 private:
  using Thunk = void (*)(void* receiver, std::int32_t value);
  struct Entry {
    void* receiver;
    Thunk thunk;
    std::function<void(std::int32_t)> callable;
    Token token;
  };

  template <auto Method, class Receiver>
  static void Call(void* receiver, std::int32_t value) {
    (static_cast<Receiver*>(receiver)->*Method)(value);
  }

  void Add(Entry entry) { entries_.push_back(std::move(entry)); }
  template <class Match>
  void Remove(Match match) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (match(*it)) {
        entries_.erase(std::next(it).base());
        return;
      }
    }
  }

  std::vector<Entry> entries_;
  Token lastToken_ = 0;
};
