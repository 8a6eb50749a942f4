#pragma once
// Process-wide state (flags, scales, single instances, overrides) is rare in this game, and
// every piece of it must start each test as a fresh process has it. Each piece registers its
// own reset right beside its definition:
//
//   static inline host::ProcessReset resetLloviendo_{[] { lloviendo = false; }};
//
// and the tests' main calls ProcessState::reset() before and after every test, so no fixture
// keeps a list of its own that can fall behind.
#include <functional>

namespace host {

class ProcessState {
 public:
  /// What a reset covers. Game state is what a restarted game starts with; Harness state is
  /// how the process is run (where the data folder is, where log lines go), which a test that
  /// "restarts the game" inside one case keeps.
  enum class Kind { Game, Harness };

  /// Puts every registered piece back as a fresh process has it, game state first. Runs on the
  /// frame thread between frames (never inside a frame).
  static void reset();
  /// Puts back only the game state, as a restart of the game in the same process would.
  static void resetForRestart();

 private:
  friend class ProcessReset;
  static void add(Kind kind, std::function<void()> reset);
};

/// Registers one reset at static initialisation; keep one beside each piece of process-wide
/// state, in the file that defines it (an inline static member in a header works too).
class ProcessReset {
 public:
  explicit ProcessReset(std::function<void()> reset, ProcessState::Kind kind = ProcessState::Kind::Game) {
    ProcessState::add(kind, std::move(reset));
  }
};

}  // namespace host
